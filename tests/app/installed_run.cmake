# Installs the game into a staged prefix and runs the installed executable headless from there:
# it must find its own resources under the prefix (not the source tree, which this run hides by
# pointing nothing at it) and picture the map. The desktop entry and the AppStream metadata are
# validated where the validators are installed.
#
#   cmake -DBUILD=<build folder> -DSTAGE=<scratch folder> -P this file

foreach(var BUILD STAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${STAGE}/usr" --strip
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()

foreach(file bin/marrowfen share/marrowfen/assets/settings.json
        share/marrowfen/generated/Sprites/panel.png
        share/applications/com.marrowfen.game.desktop
        share/metainfo/com.marrowfen.game.metainfo.xml
        share/icons/hicolor/128x128/apps/com.marrowfen.game.png)
  if(NOT EXISTS "${STAGE}/usr/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

unset(ENV{MARROWFEN_ASSETS})
execute_process(
  COMMAND "${STAGE}/usr/bin/marrowfen" --headless --scene map --frames 5
          --screenshot "${STAGE}/map.png" --data-dir "${STAGE}/data"
  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL 0 OR NOT EXISTS "${STAGE}/map.png")
  message(FATAL_ERROR "the installed game did not run (${code}): ${err}")
endif()
if(err MATCHES "missing resource")
  message(FATAL_ERROR "the installed game misses resources: ${err}")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE}
                          "${STAGE}/usr/share/applications/com.marrowfen.game.desktop"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the desktop entry does not validate: ${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          "${STAGE}/usr/share/metainfo/com.marrowfen.game.metainfo.xml"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the AppStream metadata does not validate: ${out}")
  endif()
endif()
file(REMOVE_RECURSE "${STAGE}")
