# Runs respack on the built content with a resource version taken from the content itself, so that
# a device holding resources of another build always sees a new version list.
#   cmake -DRESPACK=... -DCONTENT=... -DGAME_VERSION=... -P PackResources.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${CONTENT} ${CONTENT}/Assets/*)
list(SORT files)
set(digest "")
foreach(f ${files})
  file(SHA256 ${CONTENT}/${f} h)
  string(APPEND digest "${f}:${h};")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 7 head)
math(EXPR version "0x${head}" OUTPUT_FORMAT DECIMAL)
math(EXPR version "${version} + 1")
file(REMOVE_RECURSE ${CONTENT}/resources)
execute_process(COMMAND ${RESPACK} --content ${CONTENT} --out ${CONTENT}/resources --platform Android
  --game-version ${GAME_VERSION} --resource-version ${version} --shipped-list ${CONTENT}/GameResourceList.json
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "respack failed")
endif()
