# landscape-dump with includes: --check follows them (and --no-includes does
# not), --with-includes adds the array "Included", and wrong combinations of
# options are refused.
function(run)
    execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
    set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(FATAL_ERROR "${what}: got\n${actual}\nexpected\n${expected}")
    endif()
endfunction()

set(local ${DATA}/include-local.xml)
set(uuid "a1b2c3d4-0000-4000-8000-000000000002")

run(--check ${local})
expect("--check rc" "${rc}" 2)
expect("--check" "${out}" "error\tuuid-in-two-files\tServices, row 2\tUUID \"${uuid}\" of service \"PRD\" is also used by service \"PRD old\" in include-global.xml\nerrors 1, warnings 0\n")

run(--check --no-includes ${local})
expect("--no-includes rc" "${rc}" 0)
string(REGEX MATCHALL "unresolved-reference" hits "${out}")
list(LENGTH hits count)
expect("--no-includes unresolved references" "${count}" 2)

run(--with-includes ${local})
expect("--with-includes rc" "${rc}" 0)
string(JSON services LENGTH "${out}" Services)
expect("own services" "${services}" 2)
string(JSON included LENGTH "${out}" Included)
expect("included" "${included}" 1)
string(JSON status GET "${out}" Included 0 Status)
expect("status" "${status}" "read")
string(JSON location GET "${out}" Included 0 Location)
expect("location" "${location}" "${DATA}/include-global.xml")
string(JSON name GET "${out}" Included 0 Landscape Services 0 Name)
expect("included service" "${name}" "PRD old")
string(JSON nested ERROR_VARIABLE none GET "${out}" Included 0 Landscape Included)
expect("nested Included" "${nested}" "Included-0-Landscape-Included-NOTFOUND")

# A file without includes gets an empty array.
run(--with-includes ${DATA}/gui-empty-landscape.xml)
string(JSON included LENGTH "${out}" Included)
expect("no includes" "${included}" 0)

foreach(wrong "--no-includes;${local}" "--summary;--fetch;${local}" "--check;--no-includes;--fetch;${local}"
              "--check;--with-includes;${local}" "--check;${local};--fetch")
    run(${wrong})
    expect("${wrong} rc" "${rc}" 2)
    expect("${wrong} stdout" "${out}" "")
endforeach()
