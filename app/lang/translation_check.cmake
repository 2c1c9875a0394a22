# cmake -DLUPDATE=... -DSOURCE_DIR=... -DDIRS=a;b -DTS_FILES=x.ts;y.ts -DWORK_DIR=... -P translation_check.cmake
# Updates a copy of each translation source from the program's sources and lists every entry that
# is not finished (new texts, texts changed since they were translated, empty translations).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed 0)
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK_DIR}/${name})
  configure_file(${ts} ${copy} COPYONLY)
  execute_process(
    COMMAND ${LUPDATE} -no-obsolete -locations none -recursive ${DIRS} -ts ${copy}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "lupdate failed on ${name}:\n${out}")
    set(failed 1)
    continue()
  endif()
  file(READ ${copy} text)
  # Walked context by context; characters that CMake lists treat specially are masked first.
  string(REPLACE ";" "&#59;" text "${text}")
  string(REPLACE "[" "&#91;" text "${text}")
  string(REPLACE "]" "&#93;" text "${text}")
  string(REPLACE "</context>" "</context>;" contexts "${text}")
  set(missing "")
  foreach(context IN LISTS contexts)
    string(REGEX MATCH "<name>([^<]*)</name>" _ "${context}")
    set(context_name "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?(<extracomment>[^<]*</extracomment>[^<]*)?<translation type=\"unfinished\"" hits "${context}")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "<source>([^<]*)</source>" _ "${hit}")
      string(APPEND missing "  ${context_name}: ${CMAKE_MATCH_1}\n")
    endforeach()
  endforeach()
  if(NOT missing STREQUAL "")
    message(SEND_ERROR "${name}: texts without a finished translation (run `ninja kelvo_lupdate` and translate them):\n${missing}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "translations incomplete")
endif()
message(STATUS "every translation is finished")
