# Programs that run as Zelk's own processes keep their debug information in a file of its own.
# Wine reads every section of a program image into the process's private memory, the debug
# sections too, so a program with its debug information inside costs tens of megabytes more for
# as long as it runs. The split-off files lie in build/win/symbols, each named in its program
# (gdb: `symbol-file build/win/symbols/Zelk.exe.debug`).
set(ZELK_SYMBOLS_DIR "${PROJECT_BINARY_DIR}/symbols")

function(zelk_split_debug_info target)
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "objcopy is needed to split the debug information of ${target}")
    endif()
    set(_symbols "${ZELK_SYMBOLS_DIR}/$<TARGET_FILE_NAME:${target}>.debug")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${ZELK_SYMBOLS_DIR}"
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>" "${_symbols}"
        COMMAND "${CMAKE_OBJCOPY}" --strip-debug "--add-gnu-debuglink=${_symbols}" "$<TARGET_FILE:${target}>"
        VERBATIM)
endfunction()
