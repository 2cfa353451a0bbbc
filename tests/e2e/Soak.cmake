# A short soak: the scripted player against the loopback game server, killed twice at seeded random moments
# and restarted on the same data folder; nothing committed before a kill may be lost by the restart, and the
# peak memory of a short play-through is measured. Error lines the game logs are listed in the output (the
# scripted-player test holds the game to none).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PYTHON} ${SOAK} --minutes 2 --max-kills 2 --seed 20261228 --kill-after ${KILL_AFTER}
                        --memory-frames ${MEMORY_FRAMES} --work-dir ${WORK} --player ${PLAYER} --game ${GAME}
                        --server ${SERVER}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "soak (exit ${rc}):\n${out}")
# 0: nothing lost and no error line; 4: nothing lost, error lines listed; 1: progress lost or a run failed.
if(NOT rc EQUAL 0 AND NOT rc EQUAL 4)
  message(FATAL_ERROR "the soak failed (exit ${rc}):\n${err}")
endif()
foreach(line IN ITEMS "soak summary: 2 kills, [0-9]+ restarts.*, 0 losses" "peak memory: [0-9]+ MB \\(budget 200 MB\\)")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "missing from the soak's output: ${line}")
  endif()
endforeach()
