# ld_layer(NAME [DEPS...] [EXCLUDE files...] [MODULES groups...]): one static library per
# source folder, with every .cpp below it. A folder with no sources yet becomes an interface
# library. Layers are declared bottom up, and that order is the one the include check in
# tests/layers/ enforces; MODULES orders the folder's own subfolders the same way, bottom up,
# each group a space-separated list of subfolders that may include each other.
function(ld_layer name)
    cmake_parse_arguments(L "" "" "EXCLUDE;MODULES" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY LD_LAYERS ${name})
    set_property(GLOBAL PROPERTY LD_MODULES_${name} "${L_MODULES}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    foreach(ex ${L_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
    endforeach()
    set(deps)
    foreach(dep ${L_UNPARSED_ARGUMENTS})
        list(APPEND deps ld_${dep})
    endforeach()
    if(sources)
        add_library(ld_${name} STATIC ${sources})
        target_include_directories(ld_${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(ld_${name} PUBLIC ${deps})
    else()
        add_library(ld_${name} INTERFACE)
        target_include_directories(ld_${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(ld_${name} INTERFACE ${deps})
    endif()
endfunction()

# Writes the layers, bottom up, one a line, each followed by its module groups:
#   platform: core | files formats store | ...
function(ld_write_layer_rules file)
    get_property(layers GLOBAL PROPERTY LD_LAYERS)
    set(text "")
    foreach(layer ${layers})
        get_property(groups GLOBAL PROPERTY LD_MODULES_${layer})
        string(JOIN " | " joined ${groups})
        string(APPEND text "${layer}: ${joined}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
