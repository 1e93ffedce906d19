# Copies the listed asset files from one folder into another, keeping their paths, and leaves
# a file alone when its bytes are already there. Run with cmake -P:
#   -DFROM=folder -DTO=folder -DFILES=path|path|...   (paths relative to both folders)
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
    if(NOT EXISTS ${FROM}/${file})
        message(FATAL_ERROR "${FROM} has no ${file}")
    endif()
    get_filename_component(folder ${TO}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${FROM}/${file} ${TO}/${file} ONLY_IF_DIFFERENT)
endforeach()
