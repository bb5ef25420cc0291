# landscape-write end to end: dump, edit the JSON, write; an unedited cycle
# gives the file back byte for byte, an edit changes only its attribute, and a
# failure exits 1 with OUT untouched.
set(work ${WORK}/write-cycle)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
configure_file(${INPUT} ${work}/landscape.xml COPYONLY)

function(run expected_rc)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected_rc}; stderr: ${err}")
    endif()
    set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_same a b)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${a} and ${b} differ")
    endif()
endfunction()

execute_process(COMMAND ${DUMP} ${work}/landscape.xml OUTPUT_FILE ${work}/a.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "landscape-dump failed")
endif()

# Unchanged, written over the original itself: the same bytes.
run(0 ${WRITE} ${work}/landscape.xml ${work}/a.json ${work}/landscape.xml)
expect_same(${INPUT} ${work}/landscape.xml)

# One value edited, read from standard input.
file(READ ${work}/a.json json)
string(REPLACE "\"SAProuter Zürich\"" "\"Router & <Bern>\"" json "${json}")
file(WRITE ${work}/b.json "${json}")
execute_process(COMMAND ${WRITE} ${work}/landscape.xml - ${work}/edited.xml INPUT_FILE ${work}/b.json
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "edit from standard input: exit ${rc}: ${err}")
endif()
file(READ ${INPUT} original)
string(REPLACE "name=\"SAProuter Zürich\"" "name=\"Router &amp; &lt;Bern&gt;\"" expected "${original}")
file(READ ${work}/edited.xml edited)
if(NOT edited STREQUAL expected)
    message(FATAL_ERROR "the edit changed more than the router's name:\n${edited}")
endif()

# A UUID edited in the JSON: the service keeps its element, memo text
# included, and only its uuid attribute changes.
string(REPLACE "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d" "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5e" json "${json}")
file(WRITE ${work}/c.json "${json}")
run(0 ${WRITE} ${work}/landscape.xml ${work}/c.json ${work}/edited.xml)
string(REPLACE "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d" "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5e" expected "${expected}")
file(READ ${work}/edited.xml edited)
if(NOT edited STREQUAL expected)
    message(FATAL_ERROR "the changed UUID changed more than the uuid attribute:\n${edited}")
endif()

# Broken JSON and a missing field: exit 1, message, OUT untouched.
file(WRITE ${work}/broken.json "{ \"Services\": [")
run(1 ${WRITE} ${work}/landscape.xml ${work}/broken.json ${work}/landscape.xml)
if(NOT last_err MATCHES "^landscape-write: not valid JSON")
    message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
string(REPLACE "\"_Router\": true" "\"_Router\": 1" wrong "${json}")
file(WRITE ${work}/wrong.json "${wrong}")
run(1 ${WRITE} ${work}/landscape.xml ${work}/wrong.json ${work}/landscape.xml)
if(NOT last_err MATCHES "Routers\\[0\\]\\._Router: not true or false")
    message(FATAL_ERROR "unexpected message: ${last_err}")
endif()
expect_same(${INPUT} ${work}/landscape.xml)

# A key landscape-dump never prints, added or put for a real one, at each
# level: exit 1 naming the key and its object, OUT untouched.
file(READ ${work}/a.json dumped)
function(expect_unknown_key from to where)
    string(REPLACE "${from}" "${to}" typo "${dumped}")
    if(typo STREQUAL dumped)
        message(FATAL_ERROR "the dump holds no ${from}")
    endif()
    file(WRITE ${work}/typo.json "${typo}")
    run(1 ${WRITE} ${work}/landscape.xml ${work}/typo.json ${work}/landscape.xml)
    if(NOT last_err STREQUAL "landscape-write: ${where}\n")
        message(FATAL_ERROR "${to}: unexpected message: ${last_err}")
    endif()
    expect_same(${INPUT} ${work}/landscape.xml)
endfunction()
expect_unknown_key("\"Generator\"" "\"Rooters\": [],\n  \"Generator\"" "Unknown field \"Rooters\" in landscape")
expect_unknown_key("\"_Router\": true" "\"_Router\": true, \"name\": \"typo\""
    "Unknown field \"name\" in Routers[0]")
expect_unknown_key("\"Name\": \"Finanzen\"" "\"name\": \"Finanzen\""
    "Unknown field \"name\" in Workspaces[0].Node[0]")
expect_unknown_key("\"_ServiceID\": true" "\"_ServiceID\": true, \"Hiden\": true"
    "Unknown field \"Hiden\" in Workspaces[0].Node[0].Item[0]")
# Faults found in the stream are reported as a reader of the whole document
# would: a folder's own fault before one of its entries (printed first), and
# an integer beyond 64 bits is out of range rather than wrapped around.
function(expect_refused message)
    set(edited "${dumped}")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs from to)
        string(REPLACE "${from}" "${to}" next "${edited}")
        if(next STREQUAL edited)
            message(FATAL_ERROR "the dump holds no ${from}")
        endif()
        set(edited "${next}")
    endwhile()
    file(WRITE ${work}/refused.json "${edited}")
    run(1 ${WRITE} ${work}/landscape.xml ${work}/refused.json ${work}/landscape.xml)
    if(NOT last_err STREQUAL "landscape-write: ${message}\n")
        message(FATAL_ERROR "unexpected message: ${last_err}, expected ${message}")
    endif()
    expect_same(${INPUT} ${work}/landscape.xml)
endfunction()
expect_refused("Unknown field \"name\" in Workspaces[0].Node[0]"
    "\"_ServiceID\": true" "\"_ServiceID\": 1" "\"Name\": \"Finanzen\"" "\"name\": \"Finanzen\"")
expect_refused("Services[1].Client: out of range" "\"Client\": 100" "\"Client\": 18446744073709551615")

# JSON the quick reader leaves to the full parser (a surrogate pair) is read
# all the same.
string(REPLACE "\"SAProuter Zürich\"" "\"SAProuter \\ud83d\\ude00\"" emoji "${dumped}")
file(WRITE ${work}/emoji.json "${emoji}")
run(0 ${WRITE} ${work}/landscape.xml ${work}/emoji.json ${work}/edited.xml)
string(REPLACE "name=\"SAProuter Zürich\"" "name=\"SAProuter 😀\"" expected "${original}")
file(READ ${work}/edited.xml edited)
if(NOT edited STREQUAL expected)
    message(FATAL_ERROR "the surrogate pair was not read as one character:\n${edited}")
endif()
run(2 ${WRITE} ${work}/landscape.xml)

# Onto an existing OUT the old file is kept as OUT.bak, as the window's Save
# keeps it; --no-backup keeps none.
file(REMOVE ${work}/landscape.xml.bak)
run(0 ${WRITE} ${work}/landscape.xml ${work}/b.json ${work}/landscape.xml)
expect_same(${INPUT} ${work}/landscape.xml.bak)
file(REMOVE ${work}/landscape.xml.bak)
configure_file(${INPUT} ${work}/landscape.xml COPYONLY)
run(0 ${WRITE} --no-backup ${work}/landscape.xml ${work}/b.json ${work}/landscape.xml)
if(EXISTS ${work}/landscape.xml.bak)
    message(FATAL_ERROR "--no-backup kept a backup")
endif()
configure_file(${INPUT} ${work}/landscape.xml COPYONLY)

# A NUL in a refused record's name is shown, and the message goes on after it.
string(REPLACE "\"SAProuter Zürich\"" "\"nul\\u0000x\"" nul "${dumped}")
file(WRITE ${work}/nul.json "${nul}")
run(1 ${WRITE} ${work}/landscape.xml ${work}/nul.json ${work}/edited.xml)
if(NOT last_err MATCHES "Routers, record [0-9]+ \\(\"nul\\\\0x\"\\), field Name")
    message(FATAL_ERROR "unexpected message: ${last_err}")
endif()

# OUT must be a regular file.
execute_process(COMMAND mkfifo ${work}/fifo)
foreach(out ${work}/fifo /dev/null)
    run(1 ${WRITE} ${work}/landscape.xml ${work}/a.json ${out})
    if(NOT last_err MATCHES "not a regular file")
        message(FATAL_ERROR "${out}: unexpected message: ${last_err}")
    endif()
endforeach()
