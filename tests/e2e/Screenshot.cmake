# Runs the program headless for 120 frames with --screenshot, then checks the picture is not blank.
execute_process(COMMAND ${ORE} --headless --frames 120 --data-dir ${DATA} --screenshot ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orefall failed (${rc})")
endif()
execute_process(COMMAND ${CHECK} ${OUT} 1080 1920 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot is blank or unreadable")
endif()
