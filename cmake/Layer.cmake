# ld_layer(NAME [DEPS...] [EXCLUDE files...] [MODULES groups...]): one static library, ld_NAME,
# per source folder, with every .cpp below it, linking only the layers DEPS names. Layers are
# declared bottom up, and a dependency must name one declared before (a configure error says
# which one does not): the build, not habit, keeps a layer from linking upwards. MODULES splits
# the folder into one library per group of subfolders, bottom up, each group a space-separated
# list of subfolders that may include each other; group N links group N-1, and ld_NAME stands
# for the whole folder. The include check in tests/layers/ reads the same rules
# (ld_write_layer_rules). A folder with no sources yet becomes an interface library.
function(ld_layer name)
    cmake_parse_arguments(L "" "" "EXCLUDE;MODULES" ${ARGN})
    get_property(declared GLOBAL PROPERTY LD_LAYERS)
    if(name IN_LIST declared)
        message(FATAL_ERROR "ld_layer(${name}): the layer is declared twice")
    endif()
    set(deps)
    foreach(dep ${L_UNPARSED_ARGUMENTS})
        if(dep STREQUAL name)
            message(FATAL_ERROR "ld_layer(${name}): a layer cannot depend on itself")
        elseif(NOT dep IN_LIST declared)
            string(JOIN ", " below ${declared})
            if(NOT below)
                set(below "none")
            endif()
            message(FATAL_ERROR "ld_layer(${name}): \"${dep}\" is not a layer below ${name} "
                                "(the layers below it: ${below})")
        endif()
        list(APPEND deps ld_${dep})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY LD_LAYERS ${name})
    set_property(GLOBAL PROPERTY LD_MODULES_${name} "${L_MODULES}")
    set_property(GLOBAL PROPERTY LD_DEPS_${name} "${L_UNPARSED_ARGUMENTS}")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    foreach(ex ${L_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
    endforeach()

    if(NOT L_MODULES)
        _ld_library(ld_${name} "${sources}" "${deps}")
        return()
    endif()
    # One library per module group; a source straight in the folder is in no group.
    set(below "${deps}")
    set(libs)
    foreach(group ${L_MODULES})
        separate_arguments(members UNIX_COMMAND "${group}")
        list(GET members 0 first)
        set(group_sources)
        foreach(src ${sources})
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${name} ${src})
            string(REGEX REPLACE "/.*" "" module "${rel}")
            if(module IN_LIST members)
                list(APPEND group_sources ${src})
                list(REMOVE_ITEM sources ${src})
            endif()
        endforeach()
        _ld_library(ld_${name}_${first} "${group_sources}" "${below}")
        set(below ld_${name}_${first})
        list(APPEND libs ld_${name}_${first})
    endforeach()
    if(sources)
        list(JOIN sources "\n  " left)
        message(FATAL_ERROR "ld_layer(${name}): in no module group:\n  ${left}")
    endif()
    set_property(GLOBAL PROPERTY LD_LIBRARIES_${name} "${libs}")
    add_library(ld_${name} INTERFACE)
    target_link_libraries(ld_${name} INTERFACE ${below})
endfunction()

# ld_layer_libraries(NAME VAR): the static libraries of a layer split into modules.
function(ld_layer_libraries name var)
    get_property(libs GLOBAL PROPERTY LD_LIBRARIES_${name})
    set(${var} "${libs}" PARENT_SCOPE)
endfunction()

function(_ld_library target sources deps)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${deps})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${deps})
    endif()
endfunction()

# Writes the layers, bottom up, one a line, each followed by its module groups and then, after
# "<", the layers it depends on:
#   platform: core | files formats store | ...
#   world: < data
function(ld_write_layer_rules file)
    get_property(layers GLOBAL PROPERTY LD_LAYERS)
    set(text "")
    foreach(layer ${layers})
        get_property(groups GLOBAL PROPERTY LD_MODULES_${layer})
        get_property(deps GLOBAL PROPERTY LD_DEPS_${layer})
        string(JOIN " | " joined ${groups})
        string(JOIN " " needs ${deps})
        string(APPEND text "${layer}: ${joined} < ${needs}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
