# The layering the build enforces: shell -> view -> platform, view -> rules, shell -> engine
# -> rules, and resources over the platform's resource tables. Each library exports an include
# root of its own in the build tree that holds a single link, to its own folder, so
# "rules/legal.h" still reads as it does but is found only by what links tesu_rules. Whatever a
# library may not use is not on its include path: src/rules sees neither Qt nor another
# library, src/platform neither the view nor the shell, src/view not the shell, src/engine
# nothing but the rules. Within the shell each part sees only the parts below it: the commands,
# the looks and the start see no other part (the start sees the engine, whose protocol it runs),
# the bars see the commands, and only the application and the frame at the top see every part.
# The platform is in rooms the same way (platform/types/, files/, profile/, draw/, resource/,
# loop/, window/), each seeing only the rooms below it.

# tesu_include_root(TARGET FOLDER [UNDER PARENT]): FOLDER becomes visible as <folder's name>/
# to TARGET and to whatever links it, or as PARENT/<folder's name>/ for a part of a library
# that has parts, such as shell/bars/.
function(tesu_include_root target folder)
    cmake_parse_arguments(ROOT "" "UNDER" "" ${ARGN})
    tesu_include_root_dir(root ${target})
    get_filename_component(name "${folder}" NAME)
    set(parent "${root}")
    if(ROOT_UNDER)
        string(APPEND parent "/${ROOT_UNDER}")
    endif()
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${folder}" "${parent}/${name}" SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
    # A quoted include is looked up beside the including file first, so a path that climbs
    # out of the folder would pass by the root; none may.
    file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
        if(climbing)
            message(FATAL_ERROR "${source} includes a file outside its folder: ${climbing}")
        endif()
    endforeach()
endfunction()

# The include root folder of a library, for a tool that must not link it.
function(tesu_include_root_dir out target)
    set(${out} "${CMAKE_BINARY_DIR}/include-roots/${target}" PARENT_SCOPE)
endfunction()
