# velmora-cli's commands that draw nothing start in a few milliseconds because the program
# links no Qt: no library ldd lists for it may be one of Qt's.
# cmake -DPROGRAM=... -P loads_no_qt.cmake
execute_process(COMMAND ldd ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE libraries
                ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed: ${error}")
endif()
string(REGEX MATCHALL "[^\n]*libQt[^\n]*" qt "${libraries}")
if(qt)
    message(FATAL_ERROR "${PROGRAM} loads Qt:\n${qt}")
endif()
string(REGEX MATCH "libc\\.so" libc "${libraries}")
if(NOT libc)
    message(FATAL_ERROR "ldd listed no C library for ${PROGRAM}:\n${libraries}")
endif()
