# Unity build: a target's sources are compiled a few at a time as one file, so the headers they
# share (the engine, the JSON library, the test framework) are parsed once a batch instead of once
# a file. Off (-DMARROWFEN_UNITY=OFF) every file is compiled on its own, as it must still build.
#
# Our .cpp files keep their helpers file-local (unnamed namespaces, static functions, constants),
# and two files of a target often have one of the same name. Batches are therefore made here,
# not by CMake's plain slicing: a file joins the first batch holding none of the names it
# defines at file level, so a file added tomorrow with a setText() of its own goes to another
# batch instead of breaking the build.
set(MARROWFEN_UNITY_BATCH_SIZE 8 CACHE STRING "Most source files compiled together in a unity build")

# Files compiled on their own because a helper of theirs shares its name with a function a header
# of another file declares, which no scan of the file itself shows:
#  title_art.cpp: its drawPot() picture table entry would become ambiguous with the pot of
#  grounds_art.h.
set(MARROWFEN_UNITY_ALONE tools/artgen/title_art.cpp)

# marrowfen_file_level_names(FILE VAR): the names FILE defines at file level, as far as lines that
# start in the first column show them (functions, variables and constants, classes, macros).
function(marrowfen_file_level_names file var)
  file(STRINGS ${file} lines REGEX "^[A-Za-z_#]")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(namespace|using|return|template|typedef|extern|friend|public|private|protected)[ :;]"
       OR line MATCHES "^#(include|if|else|elif|endif|pragma|undef)")
      continue()
    endif()
    if(line MATCHES "^#define ([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum) ([A-Za-z_][A-Za-z0-9_]*)")
      # A definition, not a declaration of a class defined elsewhere.
      if(NOT line MATCHES ";$" OR line MATCHES "{")
        list(APPEND names ${CMAKE_MATCH_2})
      endif()
    elseif(line MATCHES "^[A-Za-z_][^=;(]*[ *&]([A-Za-z_][A-Za-z0-9_]*)\\(")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[A-Za-z_][^=;(]*[ *&]([A-Za-z_][A-Za-z0-9_]*) ?(=|{|\\[)")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${var} "${names}" PARENT_SCOPE)
endfunction()

# marrowfen_unity(TARGET): batches TARGET's C++ sources (UNITY_BUILD_MODE GROUP, each group at
# most MARROWFEN_UNITY_BATCH_SIZE files that define no name twice). Files marked
# SKIP_UNITY_BUILD_INCLUDE, generated ones, ones with a using-directive at file level and lone ones
# are compiled on their own.
function(marrowfen_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  if(NOT sources)
    return()
  endif()
  set(paths "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    get_property(skip SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUDE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    if(NOT EXISTS ${path} OR skip OR rel IN_LIST MARROWFEN_UNITY_ALONE)
      continue()
    endif()
    # A using-directive at file level would reach into the files after it in a batch.
    file(STRINGS ${path} directives REGEX "^using namespace ")
    if(directives)
      continue()
    endif()
    list(APPEND paths ${path})
  endforeach()
  # As few batches as the size allows, each file into the emptiest one it does not clash with, so
  # files with a helper of the same name spread over the batches.
  list(LENGTH paths count)
  math(EXPR wanted "(${count} + ${MARROWFEN_UNITY_BATCH_SIZE} - 1) / ${MARROWFEN_UNITY_BATCH_SIZE}")
  set(groups "")
  foreach(group RANGE 1 ${wanted})
    if(group GREATER 0 AND group LESS_EQUAL wanted)
      list(APPEND groups ${group})
    endif()
  endforeach()
  foreach(path IN LISTS paths)
    marrowfen_file_level_names(${path} names)
    set(chosen "")
    set(fewest ${MARROWFEN_UNITY_BATCH_SIZE})
    foreach(group IN LISTS groups)
      list(LENGTH files_${group} size)
      if(size GREATER_EQUAL fewest)
        continue()
      endif()
      set(clash OFF)
      foreach(name IN LISTS names)
        if(name IN_LIST names_${group})
          set(clash ON)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(chosen ${group})
        set(fewest ${size})
      endif()
    endforeach()
    if(NOT chosen)
      list(LENGTH groups chosen)
      math(EXPR chosen "${chosen} + 1")
      list(APPEND groups ${chosen})
    endif()
    list(APPEND files_${chosen} ${path})
    list(APPEND names_${chosen} ${names})
  endforeach()
  foreach(group IN LISTS groups)
    list(LENGTH files_${group} size)
    if(size GREATER 1)
      set_property(SOURCE ${files_${group}} TARGET_DIRECTORY ${target}
                   PROPERTY UNITY_GROUP "${target}_${group}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Every library and program of DIR and the folders under it.
function(marrowfen_unity_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      marrowfen_unity(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    marrowfen_unity_all(${subdir})
  endforeach()
endfunction()
