# Writes the site's service worker (web/site/sw.js with its build and list of files filled in):
# every file of the site but the level packages, and a build named by their contents, so that a
# deploy with any file changed is a new worker and a new cache.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js> -P site-worker.cmake
file(GLOB_RECURSE found RELATIVE ${SITE} ${SITE}/*)
list(SORT found)
set(listed)
set(digests)
foreach(f ${found})
  if(f MATCHES "^packages" OR f STREQUAL "sw.js")
    continue()
  endif()
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  list(APPEND listed "'${f}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 QUORNA_BUILD)
list(JOIN listed ", " QUORNA_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
