# A target compiled a few files at a time (a unity build) only compiles while no two of its
# files declare the same file-local name: two anonymous namespaces' constants or helper
# functions. Which files share a batch shifts whenever one is added, so a clash left waiting in
# two batches breaks the build of a change that touched neither file.
#
# kelvara_check_one_unit(TARGET) adds TARGET_in_one_unit to the build: every source of TARGET
# compiled together in one unit, with TARGET's flags, for syntax only. A clash then fails the
# change that brings it, whatever the batches, at a fraction of a real compile's cost.
set(KELVARA_SYNTAX_ONLY_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/syntax_only_compile.sh)

function(kelvara_check_one_unit target)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        get_source_file_property(skipped ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(skipped)
            message(FATAL_ERROR "${source} is kept out of ${target}'s unity batches: "
                "give its file-local names names of their own instead")
        endif()
    endforeach()

    set(check ${target}_in_one_unit)
    add_library(${check} OBJECT ${sources})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
        get_target_property(value ${target} ${property})
        if(value)
            set_property(TARGET ${check} PROPERTY ${property} ${value})
        endif()
    endforeach()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries)
        target_link_libraries(${check} PRIVATE ${libraries})
    endif()
    set_target_properties(${check} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0
        CXX_COMPILER_LAUNCHER "/bin/sh;${KELVARA_SYNTAX_ONLY_LAUNCHER}")
endfunction()
