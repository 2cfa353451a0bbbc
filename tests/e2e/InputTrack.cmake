# Plays a hand-written input track through the program headless while recording one: the recorded track must
# be the played one, event for event and frame for frame (the played events went through the host, the same
# path as a window's). A track that does not read stops the program with exit code 1, naming file and line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(track
  [[{"button":0,"frame":5,"kind":"PointerDown","x":540.0,"y":960.0}]]
  [[{"button":0,"frame":6,"kind":"PointerMove","x":560.0,"y":940.0}]]
  [[{"button":0,"frame":6,"kind":"PointerMove","x":580.0,"y":920.0}]]
  [[{"button":0,"frame":9,"kind":"PointerUp","x":580.0,"y":920.0}]]
  [[{"frame":12,"key":103,"kind":"KeyDown"}]]
  [[{"frame":13,"key":103,"kind":"KeyUp"}]]
  [[{"frame":20,"kind":"FocusLost"}]]
  [[{"frame":25,"kind":"FocusGained"}]])
string(JOIN "\n" text ${track})
file(WRITE ${WORK}/in.jsonl "${text}\n")
execute_process(COMMAND ${ORE} --headless --frames 40 --data-dir ${WORK}/data --play-input ${WORK}/in.jsonl
                        --record-input ${WORK}/out.jsonl RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orefall failed (${rc})")
endif()
file(READ ${WORK}/in.jsonl played)
file(READ ${WORK}/out.jsonl recorded)
if(NOT played STREQUAL recorded)
  message(FATAL_ERROR "the recorded track differs from the played one:\n${recorded}")
endif()

file(WRITE ${WORK}/bad.jsonl "{\"frame\":1,\"kind\":\"FocusLost\"}\n{\"frame\":2,\"kind\":\"Wave\"}\n")
execute_process(COMMAND ${ORE} --headless --frames 5 --data-dir ${WORK}/data --play-input ${WORK}/bad.jsonl
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a broken track must stop the program with exit code 1, got ${rc}")
endif()
string(FIND "${out}${err}" "bad.jsonl:2: unknown kind \"Wave\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the error must name the file and the line:\n${out}${err}")
endif()
