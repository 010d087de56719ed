# System libraries that only some of Zelk's commands need (dialogs, shortcut look-ups, the update
# check, the power actions) are bound at their first call instead of at start: under Wine each
# library loaded costs private memory, some of them a megabyte and more with the libraries they
# bring along, and start time. cmake/delayload/<name>.def lists the functions Zelk calls; a call to
# one not listed there fails to link rather than quietly loading the library at start again. Every
# such library is a system library and is loaded from the system folder, never from the program's.
function(zelk_delay_load target)
    foreach(_name IN LISTS ARGN)
        set(_def "${PROJECT_SOURCE_DIR}/cmake/delayload/${_name}.def")
        set(_lib "${PROJECT_BINARY_DIR}/delayload/lib${_name}_delayed.a")
        add_custom_command(OUTPUT "${_lib}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/delayload"
            COMMAND "${CMAKE_DLLTOOL}" --input-def "${_def}" --output-delaylib "${_lib}"
            DEPENDS "${_def}"
            VERBATIM)
        add_custom_target(zelk_delayed_${_name} DEPENDS "${_lib}")
        add_dependencies(${target} zelk_delayed_${_name})
        target_link_libraries(${target} PUBLIC "${_lib}")
    endforeach()
    # Zelk's own helper that binds a delayed function at its first call, loading its library from
    # the system folder only (src/platform/system_library_binder_win.cpp). Linked after the stubs
    # that call it, so the toolchain's helper, which looks in the program's folder first, is never
    # taken.
    target_link_libraries(${target} PUBLIC zelk_system_library_binder)
endfunction()
