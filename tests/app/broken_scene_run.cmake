# Runs the marrowfen executable headless on scene files that cannot be read, each with a request
# for a screenshot: every run must fail, write no picture, and say which file, line and column
# broke. A good scene run the same way must succeed and write its picture, so the test cannot
# pass merely because pictures are never written.
#
#   cmake -DMARROWFEN=<executable> -DSETTINGS=<settings.json> -DWORK=<scratch folder> -P this file

foreach(var MARROWFEN SETTINGS WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/assets/scenes")
file(COPY "${SETTINGS}" DESTINATION "${WORK}/assets")
set(ENV{MARROWFEN_ASSETS} "${WORK}/assets")

file(WRITE "${WORK}/assets/scenes/good.json"
  "{\"objects\": [{\"name\": \"Cam\", \"tag\": \"MainCamera\", \"components\": [{\"type\": \"Camera\"}]}]}")

function(run_scene name out_code out_err)
  execute_process(
    COMMAND "${MARROWFEN}" --headless --scene ${name} --frames 3
            --screenshot "${WORK}/${name}.png" --data-dir "${WORK}/data"
    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
  set(${out_code} "${code}" PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

# Writes scene `name` with `text`, runs it, and notes what went wrong; `place` is the expected
# "line:column" of the error.
set(failures "")
function(expect_broken name place text)
  file(WRITE "${WORK}/assets/scenes/${name}.json" "${text}")
  run_scene(${name} code err)
  set(found "")
  if(code EQUAL 0)
    string(APPEND found "${name}: exited 0\n")
  endif()
  if(EXISTS "${WORK}/${name}.png")
    string(APPEND found "${name}: wrote a screenshot of a scene that did not start\n")
  endif()
  string(FIND "${err}" "scenes/${name}.json:${place}:" at)
  if(at EQUAL -1)
    string(APPEND found "${name}: no error at ${name}.json:${place} in:\n${err}\n")
  endif()
  set(failures "${failures}${found}" PARENT_SCOPE)
endfunction()

string(ASCII 233 latin1_e)
expect_broken(cut 2:18 "{\"objects\": [\n  {\"name\": \"Half\"")
expect_broken(bad_utf8 1:28 "{\"objects\": [{\"name\": \"Caf${latin1_e}\"}]}")
expect_broken(not_an_object 1:1 "[{\"name\": \"A\"}]")
expect_broken(twice 2:2 "{\"objects\": [],\n \"objects\": []}")

run_scene(good code err)
if(NOT code EQUAL 0 OR NOT EXISTS "${WORK}/good.png")
  string(APPEND failures "good: exited ${code} and wrote no screenshot:\n${err}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK}")
