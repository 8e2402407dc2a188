# Whether every text a piece's sources mark for translation has a finished
# Japanese translation in its .ts file: Qt's lupdate reads the sources into a
# copy of the file, and Qt's lrelease counts what is left untranslated. Run
# as a test (see numora_add_translations); the committed file is never
# touched.
#
#   cmake -DLUPDATE=… -DLRELEASE=… -DTS=file.ts -DSOURCES=a.cpp|b.cpp -DSOURCE_DIR=dir -DWORK=dir -P check_texts.cmake
foreach(v LUPDATE LRELEASE TS SOURCES SOURCE_DIR WORK)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "check_texts.cmake needs -D${v}=…")
    endif()
endforeach()

# One source and one translation a message: a merge of two branches that
# both added messages can join two into one, which Qt's tools read without a
# word, keeping one of them.
file(READ ${TS} committed)
string(REGEX MATCHALL "<message[ >]" messages "${committed}")
string(REGEX MATCHALL "<source>" sources "${committed}")
string(REGEX MATCHALL "<translation[ >]" translations "${committed}")
list(LENGTH messages m)
list(LENGTH sources n)
list(LENGTH translations t)
if(NOT m EQUAL n OR NOT m EQUAL t)
    message(FATAL_ERROR "${TS}: ${m} messages hold ${n} sources and ${t} translations: a message must hold one of each")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${WORK})
set(copy ${WORK}/${name})
# Sources relative to the piece's folder; only C++ files that exist (the
# target's sources also name generated files).
string(REPLACE "|" ";" listed "${SOURCES}")
set(sources "")
foreach(s IN LISTS listed)
    if(NOT IS_ABSOLUTE "${s}")
        set(s ${SOURCE_DIR}/${s})
    endif()
    if(s MATCHES "\\.(cpp|h)$" AND EXISTS "${s}")
        list(APPEND sources ${s})
    endif()
endforeach()
list(REMOVE_DUPLICATES sources)

execute_process(COMMAND ${LUPDATE} -locations none -no-obsolete ${sources} -ts ${copy}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${out}${err}")
endif()
execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/check.qm
    RESULT_VARIABLE status OUTPUT_VARIABLE released ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed (${status}):\n${released}${err}")
endif()

# lrelease: "Generated N translation(s) (F finished and U unfinished)" and,
# when some are empty, "Ignored E untranslated source text(s)".
set(unfinished 0)
set(untranslated 0)
if(released MATCHES "([0-9]+) unfinished")
    set(unfinished ${CMAKE_MATCH_1})
endif()
if(released MATCHES "Ignored ([0-9]+) untranslated")
    set(untranslated ${CMAKE_MATCH_1})
endif()
if(NOT released MATCHES "Generated [0-9]+ translation")
    message(FATAL_ERROR "lrelease said nothing of its translations:\n${released}${err}")
endif()
math(EXPR missing "${unfinished} + ${untranslated}")
if(missing GREATER 0)
    # Which ones, for the message: the sources of the messages lupdate left
    # without a finished translation.
    file(READ ${copy} updated)
    # A semicolon would split CMake's list of matches.
    string(REPLACE ";" "\\;" updated "${updated}")
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" pending "${updated}")
    set(list "")
    foreach(p IN LISTS pending)
        string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${p}")
        string(REPLACE "\\;" ";" text "${text}")
        string(APPEND list "  ${text}\n")
    endforeach()
    message(FATAL_ERROR "${name}: ${missing} text(s) of the sources have no finished Japanese translation "
        "(add them to ${TS}, e.g. with Qt Linguist after lupdate):\n${list}")
endif()
message(STATUS "${name}: every text of the sources has its Japanese translation")
