# tesu_compress(TARGET FILE): a target, built by default, that makes FILE.gz beside FILE, as
# Debian ships manual pages and changelogs. -n keeps the file's name and time out of the
# archive, so that every build gives the same bytes.
find_program(GZIP gzip REQUIRED)

function(tesu_compress target file)
    get_filename_component(name ${file} NAME)
    add_custom_command(
        OUTPUT ${file}.gz
        COMMAND ${GZIP} -9nkf ${file}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
