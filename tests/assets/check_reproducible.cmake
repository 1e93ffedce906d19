# Regenerates every asset into SCRATCH and checks each file is identical to the one the
# build made in REFERENCE, and that both hold exactly the files of the asset list EXPECTED,
# FONT and the desktop's icons among them.

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "asset generator failed: ${rc}")
endif()
execute_process(COMMAND ${PYTHON} ${FONT_SCRIPT} ${SCRATCH}/${FONT} RESULT_VARIABLE rc)
if(rc)
    message(FATAL_ERROR "font builder failed: ${rc}")
endif()

file(GLOB_RECURSE fresh RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB_RECURSE built RELATIVE ${REFERENCE} ${REFERENCE}/images/* ${REFERENCE}/font/*
    ${REFERENCE}/sounds/* ${REFERENCE}/icons/*)
list(SORT fresh)
list(SORT built)
list(SORT EXPECTED)
if(NOT fresh STREQUAL EXPECTED OR NOT built STREQUAL EXPECTED)
    message(FATAL_ERROR "file lists differ:\n listed: ${EXPECTED}\n regenerated: ${fresh}\n"
        " built: ${built}")
endif()
list(LENGTH fresh count)
foreach(f IN LISTS fresh)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${f} ${REFERENCE}/${f}
        RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "${f} differs between two generator runs")
    endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "${count} files regenerated identically")
