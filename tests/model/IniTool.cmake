# landscape-ini end to end: an import into a missing landscape file makes it,
# a second import adds nothing and leaves the file as it was, the export of
# the result reads back as the ini's entries, and failures exit 1 with
# nothing written.
set(work ${WORK}/ini-tool)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

function(run expected_rc)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected_rc}; stdout: ${out} stderr: ${err}")
    endif()
    set(last_out "${out}" PARENT_SCOPE)
    set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
    string(FIND "${text}" "${what}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected \"${what}\" in: ${text}")
    endif()
endfunction()

set(ini ${DATA}/ini)
run(0 ${TOOL} import ${ini}/saplogon.ini --sapmsg ${ini}/sapmsg.ini --saproute ${ini}/saproute.ini
    ${work}/landscape.xml)
expect_in("${last_out}" "4 services, 3 message servers, 1 routers added; 0 already there; 0 not taken")
expect_in("${last_out}" "note: Item3 DEV: message server port \"sapmsDEV\" is a service name")
file(READ ${work}/landscape.xml first)
expect_in("${first}" "name=\"Imported from saplogon.ini\"")

run(0 ${TOOL} import ${ini}/saplogon.ini --sapmsg ${ini}/sapmsg.ini --saproute ${ini}/saproute.ini
    ${work}/landscape.xml)
expect_in("${last_out}" "0 services, 0 message servers, 0 routers added; 4 already there")
file(READ ${work}/landscape.xml second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "a second import changed the landscape file")
endif()

run(0 ${TOOL} export --utf16 --sapmsg ${work}/sapmsg.ini ${work}/landscape.xml ${work}/saplogon.ini)
expect_in("${last_out}" "4 entries exported")
run(0 ${TOOL} import ${work}/saplogon.ini ${work}/again.xml)
expect_in("${last_out}" "4 services, 2 message servers, 1 routers added")

# Failures: nothing written.
file(WRITE ${work}/empty.ini "")
run(1 ${TOOL} import ${work}/empty.ini ${work}/landscape.xml)
expect_in("${last_err}" "empty.ini is empty")
file(READ ${work}/landscape.xml third)
if(NOT first STREQUAL third)
    message(FATAL_ERROR "a failed import changed the landscape file")
endif()
run(1 ${TOOL} import ${work}/missing.ini ${work}/new.xml)
if(EXISTS ${work}/new.xml)
    message(FATAL_ERROR "a failed import made the landscape file")
endif()
run(2 ${TOOL} import ${ini}/saplogon.ini)
