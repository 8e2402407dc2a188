# Fails when the engine shared by every front-end takes in Qt: a Qt target
# among its link libraries, or a Qt header included by one of its sources or
# by any project header they include, followed to the end.
#   cmake -DROOT=<source dir> -DSOURCES=<a;b> -DLINKS=<libs> -P plain_engine_check.cmake
cmake_minimum_required(VERSION 3.25)

foreach(lib IN LISTS LINKS)
    if(lib MATCHES "^Qt")
        message(FATAL_ERROR "the engine links ${lib}")
    endif()
endforeach()

set(pending ${SOURCES})
set(seen)
while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen)
        continue()
    endif()
    list(APPEND seen ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*)[/>\"]")
            message(FATAL_ERROR "${file} includes ${CMAKE_MATCH_1}, a Qt header")
        endif()
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"" AND EXISTS ${ROOT}/${CMAKE_MATCH_1})
            list(APPEND pending ${ROOT}/${CMAKE_MATCH_1})
        endif()
    endforeach()
endwhile()
list(LENGTH seen count)
message(STATUS "engine: ${count} files, no Qt")
