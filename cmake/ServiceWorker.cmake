# Writes the sizes of the page's downloads into its index.html, then the page's
# service worker: sw.js.in with the build's content hash (of every file it
# keeps) and the list of those files, and last that hash and the downloads'
# digests into index.html. Run with -D PAGE_DIR=... -D TEMPLATE=...
# -D FILES=a,b,c.
string(REPLACE "," ";" FILES "${FILES}")

# The page's own downloads and their sizes, for its progress bar.
set(sizes "")
foreach(name krovela.js krovela.wasm krovela.data)
  file(SIZE "${PAGE_DIR}/${name}" size)
  string(APPEND sizes "'${name}': ${size}, ")
endforeach()
file(READ "${PAGE_DIR}/index.html" page)
string(REPLACE "{/*sizes*/}" "{${sizes}}" page "${page}")
file(WRITE "${PAGE_DIR}/index.html" "${page}")

set(digest "")
foreach(name IN LISTS FILES)
  file(SHA256 "${PAGE_DIR}/${name}" one)
  string(APPEND digest "${name}:${one};")
endforeach()
string(SHA256 all "${digest}")
string(SUBSTRING "${all}" 0 16 KROVELA_HASH)

# The page's own name for that copy and its downloads' digests, so that a first
# visit can put what it downloaded there (the hash above is of the page before
# they are written in).
set(digests "")
foreach(name krovela.js krovela.wasm krovela.data)
  file(SHA256 "${PAGE_DIR}/${name}" one)
  string(APPEND digests "'${name}': '${one}', ")
endforeach()
string(REPLACE "'/*cache*/'" "'krovela-${KROVELA_HASH}'" page "${page}")
string(REPLACE "{/*digests*/}" "{${digests}}" page "${page}")
file(WRITE "${PAGE_DIR}/index.html" "${page}")
set(quoted "'./'")
foreach(name IN LISTS FILES)
  string(APPEND quoted ", '${name}'")
endforeach()
set(KROVELA_FILES "${quoted}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
