# Runs the program over a copy of the built content in which one shipped file (FILE, relative to the content
# folder) is replaced by text that is not what it should be: the program must stop with exit code 1 and the
# named fatal start-up error (never abort), naming the file's asset (NAMED).
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE ${WORK}/content/${FILE} "{ \"objects\": [ ")
execute_process(COMMAND ${ORE} --headless --frames 30 --data-dir ${WORK}/data --content-dir ${WORK}/content
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "orefall ended with ${rc}, not 1:\n${all}")
endif()
if(NOT all MATCHES "fatal start-up error: [^\n]*${NAMED}")
  message(FATAL_ERROR "no named fatal start-up error for ${NAMED}:\n${all}")
endif()
