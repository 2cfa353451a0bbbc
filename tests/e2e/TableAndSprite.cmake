# The real program reads the design tables and draws the package's sprites at start-up: four headless runs to
# the hub (the loading screen enters the game), each with a screenshot. Two run over the built content, one
# over a copy whose summon table asks 99 coins instead of 10 for the first summon (the hub's price label), one
# over a copy whose UI atlas no longer names the buttons' sprite "button_active" (same sizes, so the package
# still reads). CHECK then compares the pictures (TableAndSprite.cpp).
file(REMOVE_RECURSE ${WORK})
set(sheet packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets/Zombie_TbZombieSummon.json)
set(atlas packages/DefaultPackage/Assets/MorvaneAssets/Packages/Arts/Atlas/UIAtlas.atlas.json)
function(patched_copy name file from to)
  file(COPY ${CONTENT}/ DESTINATION ${WORK}/${name})
  file(READ ${WORK}/${name}/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} holds no ${from}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${WORK}/${name}/${file} "${text}")
endfunction()
patched_copy(changed ${sheet} "\"NeedCoin\": \"10\"," "\"NeedCoin\": \"99\",")
patched_copy(nosprite ${atlas} "\"button_active\"" "\"button_activX\"")

foreach(run IN ITEMS shipped again changed nosprite)
  set(content_args)
  if(run STREQUAL "changed" OR run STREQUAL "nosprite")
    set(content_args --content-dir ${WORK}/${run})
  endif()
  execute_process(COMMAND ${ORE} --headless --frames 240 --data-dir ${WORK}/data-${run} ${content_args}
                          --screenshot ${WORK}/${run}.png
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orefall (${run}) ended with ${rc}:\n${out}${err}")
  endif()
  if("${out}${err}" MATCHES "asset not found|fatal start-up error")
    message(FATAL_ERROR "orefall (${run}) did not read its content:\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} ${WORK}/shipped.png ${WORK}/again.png ${WORK}/changed.png ${WORK}/nosprite.png
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshots do not show the table and the sprite")
endif()
