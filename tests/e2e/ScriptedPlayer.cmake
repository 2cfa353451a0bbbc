# The scripted player plays the first minutes of the real game through the pointer: it follows the tutorial's
# dialogs and hand (the summon button, the first barrel, the miner dragged to its ore) and prints its JSON summary;
# its last frame, with the miner digging, shows the mine. A second run on the same data folder resumes the run where
# the first stopped.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PLAYER} --frames 1800 --stuck-seconds 600 --data-dir ${WORK}/data --summary ${WORK}/first.json
                        --screenshot ${WORK}/digging.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# 0: a clean run; 4: an error line was logged (this machine has no game server, so the login fails and says so).
if(NOT rc EQUAL 0 AND NOT rc EQUAL 4)
  message(FATAL_ERROR "orefall-player failed (${rc}):\n${err}")
endif()
file(READ ${WORK}/first.json summary)
string(JSON level GET "${summary}" highestLevel)
string(JSON taps GET "${summary}" taps)
string(JSON screens GET "${summary}" screens)
if(NOT level EQUAL 1 OR taps LESS 4)
  message(FATAL_ERROR "the player should have played level 1 with taps:\n${summary}")
endif()
foreach(screen IN ITEMS HomeView GuideDialogView)
  string(FIND "${screens}" "\"${screen}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${screen} screen never opened:\n${summary}")
  endif()
endforeach()
# The tutorial's summon step was done by a tap on the hub's button, and its barrel opened into a miner.
foreach(line IN ITEMS "Highlight area clicked" "frame [0-9]+: tutorial at" "waiting on tutorial 1001 step 6")
  if(NOT err MATCHES "${line}")
    message(FATAL_ERROR "missing from the log: ${line}")
  endif()
endforeach()
execute_process(COMMAND ${MINE} ${WORK}/digging.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the picture of the mine in mid-dig does not show the mine")
endif()
execute_process(COMMAND ${PLAYER} --frames 120 --data-dir ${WORK}/data --summary ${WORK}/second.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 AND NOT rc EQUAL 4)
  message(FATAL_ERROR "the second run failed (${rc}):\n${err}")
endif()
if(err MATCHES "激活引导组: 1001\n.*引导组1001启动" AND NOT err MATCHES "恢复")
  message(FATAL_ERROR "the second run started the tutorial over instead of resuming it")
endif()
