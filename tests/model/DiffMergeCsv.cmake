# landscape-diff, landscape-merge and the CSV modes of landscape-dump and
# landscape-write end to end: exit codes, escaped values, the first file's
# bytes kept, and nothing written on a conflict or a bad row.
set(work ${WORK}/diff-merge-csv)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
configure_file(${INPUT} ${work}/a.xml COPYONLY)

function(run expected_rc)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected_rc}; stderr: ${err}")
    endif()
    set(last_out "${out}" PARENT_SCOPE)
    set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_same a b)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${a} and ${b} differ")
    endif()
endfunction()

# A copy with one router renamed to a name holding a tab and a backslash.
file(READ ${INPUT} original)
string(REPLACE "name=\"SAProuter Zürich\"" "name=\"R&#9;1\\x\"" edited "${original}")
file(WRITE ${work}/b.xml "${edited}")

run(0 ${DIFF} ${work}/a.xml ${work}/a.xml)
run(1 ${DIFF} ${work}/a.xml ${work}/b.xml)
set(line "changed\tRouters\t7c6b5a49-3827-4615-a4f3-e2d1c0b9a887\tSAProuter Zürich\tName\tSAProuter Zürich\tR\\t1\\\\x\n")
if(NOT last_out STREQUAL line)
    message(FATAL_ERROR "landscape-diff printed:\n${last_out}\nexpected:\n${line}")
endif()
run(1 ${DIFF} --json ${work}/a.xml ${work}/b.xml)
if(NOT last_out MATCHES "\"new\": \"R\\\\t1\\\\\\\\x\"")
    message(FATAL_ERROR "landscape-diff --json printed:\n${last_out}")
endif()
run(2 ${DIFF} ${work}/a.xml ${work}/missing.xml)

# Merge: the same file twice gives the same bytes; a conflict writes nothing.
run(0 ${MERGE} ${work}/merged.xml ${work}/a.xml ${work}/a.xml)
expect_same(${INPUT} ${work}/merged.xml)
run(1 ${MERGE} ${work}/conflict.xml ${work}/a.xml ${work}/b.xml)
if(EXISTS ${work}/conflict.xml OR NOT last_err MATCHES "conflict in Routers")
    message(FATAL_ERROR "a conflict was written, or not named: ${last_err}")
endif()
run(0 ${MERGE} --prefer-last ${work}/last.xml ${work}/a.xml ${work}/b.xml)
run(0 ${DIFF} ${work}/b.xml ${work}/last.xml)
run(2 ${MERGE} ${work}/x.xml ${work}/a.xml ${work}/missing.xml)

# CSV: an unchanged export written back gives the same bytes; a bad row
# exits 1 and leaves OUT untouched.
foreach(repository Services MessageServers Routers LDAPS Includes Configuration)
    execute_process(COMMAND ${DUMP} --csv ${repository} ${work}/a.xml OUTPUT_FILE ${work}/${repository}.csv
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "landscape-dump --csv ${repository} failed")
    endif()
    run(0 ${WRITE} --csv ${repository} ${work}/a.xml ${work}/${repository}.csv ${work}/same.xml)
    expect_same(${INPUT} ${work}/same.xml)
endforeach()
file(WRITE ${work}/bad.csv "Name,Port\nA,1\nB,eighty\n")
file(WRITE ${work}/untouched.xml "keep")
run(1 ${WRITE} --csv MessageServers ${work}/a.xml ${work}/bad.csv ${work}/untouched.xml)
file(READ ${work}/untouched.xml kept)
if(NOT kept STREQUAL "keep" OR NOT last_err MATCHES "row 3")
    message(FATAL_ERROR "a bad row wrote OUT or was not named: ${last_err}")
endif()
run(2 ${DUMP} --csv Workspaces ${work}/a.xml)
