# Installs the desktop component into PREFIX, checks that every file is where desktops look
# for it, and validates the installed tree.
file(REMOVE_RECURSE ${PREFIX})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop --prefix ${PREFIX}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(share ${PREFIX}/share)
set(expected
    ${share}/applications/TESU.AppID.NoVersion.desktop
    ${share}/metainfo/tesu.appid.noversion.metainfo.xml
    ${share}/icons/hicolor/scalable/apps/TESU.AppID.NoVersion.svg)
foreach(size 16 32 48 64 128 256)
    list(APPEND expected ${share}/icons/hicolor/${size}x${size}/apps/TESU.AppID.NoVersion.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
    execute_process(
        COMMAND ${desktop_file_validate} ${share}/applications/TESU.AppID.NoVersion.desktop
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate failed on the installed file")
    endif()
endif()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
    execute_process(COMMAND ${appstreamcli} validate-tree --no-net ${PREFIX} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate-tree failed on the installed tree")
    endif()
endif()
