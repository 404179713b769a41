# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the package's lintian override for a listing without a homepage, and only when the
# missing homepage is all that AppStream's validator warns of: lintian reports every warning and
# error of that validator under one tag, so an override written whatever it said would hide the
# next problem too. Where the validator says nothing more than notes, no override is written.
# cmake -DAPPSTREAMCLI=... -DMETAINFO=... -DTEMPLATE=... -DPACKAGE_NAME=... -DOUTPUT=... -P this
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color ${METAINFO}
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" warnings "${said}")
set(others ${warnings})
list(FILTER others EXCLUDE REGEX "^\n?W: [^ ]+ url-homepage-missing")
if(warnings AND NOT others)
    configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
else()
    file(REMOVE ${OUTPUT})
endif()
