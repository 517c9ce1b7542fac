# Run after the page links (cmake -P): puts the manifest, the icons and the service worker
# beside index.html; the service worker's cache is named after a hash of the page's files.
# -DSRC=source tree -DPAGE=the page's folder
set(hashes "")
foreach(f index.html index.js index.wasm index.data)
    file(SHA256 ${PAGE}/${f} h)
    string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SRC}/web/sw.js sw)
string(REPLACE "@VERSION@" "lantern-dash-${version}" sw "${sw}")
file(WRITE ${PAGE}/sw.js "${sw}")
configure_file(${SRC}/web/manifest.webmanifest ${PAGE}/manifest.webmanifest COPYONLY)
foreach(size 128 256 512)
    configure_file(${SRC}/packaging/icons/hicolor/${size}x${size}/apps/org.lanterndash.LanternDash.png
                   ${PAGE}/icons/${size}.png COPYONLY)
endforeach()
