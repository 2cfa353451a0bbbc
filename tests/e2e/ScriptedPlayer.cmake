# The scripted player plays the first minutes of the real game through the pointer, against the loopback game
# server on a free port (the runner writes network.json and an attribution token into the data folder, as a
# player with a server has them): it follows the tutorial's dialogs and hand (the summon button, the first
# barrel, the miner dragged to its ore), reaches LEVEL within FRAMES, logs no error line and prints its JSON
# summary; its frame 1800, with the miner digging, shows the mine. A second run on the same data folder resumes the run where the
# first stopped.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(with_server ${PYTHON} ${RUNNER} --server ${SERVER} --data-dir ${WORK}/data --)

# Runs the player against the server; fails on a run that did not end cleanly, logged an error line or got stuck.
function(play name)
  execute_process(COMMAND ${with_server} ${PLAYER} --data-dir ${WORK}/data --summary ${WORK}/${name}.json ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT EXISTS ${WORK}/${name}.json)
    message(FATAL_ERROR "the ${name} run wrote no summary (${rc}):\n${err}")
  endif()
  file(READ ${WORK}/${name}.json summary)
  message(STATUS "${name} run (exit ${rc}):\n${summary}")
  string(JSON errors GET "${summary}" errors)
  string(JSON stuck GET "${summary}" stuck)
  # 0: a clean run; 3: stuck or short of --until-level (checked below); anything else is a failure.
  if(NOT rc EQUAL 0 AND NOT rc EQUAL 3 OR NOT errors EQUAL 0 OR stuck)
    string(JSON lines GET "${summary}" errorLines)
    message(FATAL_ERROR "the ${name} run failed (exit ${rc}, ${errors} error lines ${lines}, stuck ${stuck}):\n${err}")
  endif()
  set(summary "${summary}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# CHAPTER: the whole chapter instead, every level to the end of the last, with the hub's errands on the way (a
# free spin of the wheel, a look into the piggy bank) and a mineshaft's screen opened.
if(CHAPTER)
  play(chapter --whole-chapter --frames ${FRAMES} --stuck-seconds 600)
  string(JSON finished GET "${summary}" chapterFinished)
  string(JSON screens GET "${summary}" screens)
  string(JSON wheel GET "${summary}" errands wheel done)
  string(JSON piggy GET "${summary}" errands piggy done)
  if(NOT finished OR NOT wheel OR NOT piggy)
    message(FATAL_ERROR "the player should have finished the chapter, spun the wheel and seen the piggy bank:\n${summary}")
  endif()
  foreach(screen IN ITEMS WheelOfFortuneView PiggyBankInfoView AmetrineMineshaftView MineshaftAutomationView)
    string(FIND "${screens}" "\"${screen}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${screen} screen never opened:\n${summary}")
    endif()
  endforeach()
  return()
endif()

play(first --until-level ${LEVEL} --frames ${FRAMES} --stuck-seconds 600 --screenshot-every 1800 ${WORK}/shots)
string(JSON level GET "${summary}" highestLevel)
string(JSON taps GET "${summary}" taps)
string(JSON screens GET "${summary}" screens)
if(level LESS LEVEL OR taps LESS 4)
  message(FATAL_ERROR "the player should have reached level ${LEVEL} with taps:\n${summary}")
endif()
foreach(screen IN ITEMS HomeView GuideDialogView)
  string(FIND "${screens}" "\"${screen}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${screen} screen never opened:\n${summary}")
  endif()
endforeach()
# The login reached the server; the tutorial's summon step was done by a tap on the hub's button, and its
# barrel opened into a miner.
foreach(line IN ITEMS "http://127\\.0\\.0\\.1:[0-9]+/api/login" "处理完成，状态: Success" "Highlight area clicked"
                      "frame [0-9]+: tutorial at" "waiting on tutorial 1001 step 6")
  if(NOT err MATCHES "${line}")
    message(FATAL_ERROR "missing from the log: ${line}")
  endif()
endforeach()
execute_process(COMMAND ${MINE} ${WORK}/shots/frame_0001800.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the picture of the mine in mid-dig does not show the mine")
endif()

play(second --frames 120)
if(err MATCHES "激活引导组: 1001\n.*引导组1001启动" AND NOT err MATCHES "恢复")
  message(FATAL_ERROR "the second run started the tutorial over instead of resuming it")
endif()
