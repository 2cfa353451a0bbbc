# Runs the program in a window on a virtual X server (xvfb-run) until the game scene is up, with --screenshot.
# The window must really open (the log says so) and its picture must show the mine.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(XVFB_RUN xvfb-run REQUIRED)
# In the sanitizer build the display libraries (D-Bus, the X client, the GL driver SDL loads) keep allocations
# to the end that are not ours; every other test checks our own leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x2000x24" ${ORE} --frames 240 --data-dir ${WORK}/data
                        --screenshot ${WORK}/window.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orefall in a window failed (${rc}):\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "orefall starting \\(window")
  message(FATAL_ERROR "no window opened:\n${out}${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/window.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window's picture is blank or unreadable")
endif()
execute_process(COMMAND ${MINE} ${WORK}/window.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window's picture does not show the mine")
endif()
