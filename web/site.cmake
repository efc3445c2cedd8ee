# The site's last step, once both editions are built: the service worker, its cache named for
# the contents of every file it keeps, then a gzip copy of each file a server may send
# compressed (scripts/web's server does; web/serve.py).
#   cmake -DSITE=DIR -DWORKER=TEMPLATE -P site.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "(\\.gz|^sw\\.js)$")
list(SORT files)
set(TTT_FILES "")
set(sums "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  if(TTT_FILES)
    string(APPEND TTT_FILES ", ")
  endif()
  string(APPEND TTT_FILES "'${f}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 TTT_VERSION)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)

file(GLOB_RECURSE compressible ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data
     ${SITE}/*.webmanifest ${SITE}/*.svg)
foreach(f IN LISTS compressible)
  execute_process(COMMAND gzip -9 -n -c ${f} OUTPUT_FILE ${f}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${f}: ${failed}")
  endif()
endforeach()
