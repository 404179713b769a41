# SPDX-License-Identifier: GPL-3.0-or-later
# Signed where a certificate is named: the program as it is linked, before it goes into the zip and
# the packages, the uninstaller that the installer writes, and the installer and the package for
# the whole machine themselves. Only paths go into the commands; the password stays in its file.
set(QUADRATO_SIGN ${PROJECT_SOURCE_DIR}/windows/sign)
set(QUADRATO_SIGN_PKCS12 "" CACHE FILEPATH
    "The PKCS#12 file of the certificate and key that sign the Windows program and its packages; unsigned when empty")
set(QUADRATO_SIGN_PASSWORD_FILE "" CACHE FILEPATH "The file that holds the password of QUADRATO_SIGN_PKCS12, if any")
set(QUADRATO_SIGN_TIMESTAMP "" CACHE STRING
    "The RFC 3161 time-stamp server, an address, that vouches for the time of each signature; none when empty")
set(sign_settings)
# What each signing command waits for: the check of the settings, where there is one.
set(signing)
set(QUADRATO_NSIS_SIGNING "")
if(QUADRATO_SIGN_PKCS12)
    # What the signing script runs, asked for here, so that a machine without them fails at once.
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    find_program(OPENSSL openssl REQUIRED)
    # The certificate's digest is in each signing command, though no command reads it, so that
    # another certificate at the same path signs all again.
    set(certificate_digest unreadable)
    if(IS_READABLE ${QUADRATO_SIGN_PKCS12} AND NOT IS_DIRECTORY ${QUADRATO_SIGN_PKCS12})
        file(SHA256 ${QUADRATO_SIGN_PKCS12} certificate_digest)
    endif()
    set(sign_settings QUADRATO_SIGN_PKCS12=${QUADRATO_SIGN_PKCS12}
        QUADRATO_SIGN_PASSWORD_FILE=${QUADRATO_SIGN_PASSWORD_FILE} QUADRATO_SIGN_TIMESTAMP=${QUADRATO_SIGN_TIMESTAMP}
        QUADRATO_SIGN_CERTIFICATE_DIGEST=${certificate_digest})
    # On every build, before anything is signed: a password that no longer opens the certificate
    # stops the build even where all was signed before.
    add_custom_target(windows_signing ALL
        COMMAND ${CMAKE_COMMAND} -E env ${sign_settings} ${QUADRATO_SIGN} --check)
    set(signing windows_signing)
    # makensis hands the uninstaller it writes, and then the installer, to the command, in the
    # environment that the build gives it.
    set(QUADRATO_NSIS_SIGNING "!uninstfinalize '\"${QUADRATO_SIGN}\" \"%1\"' = 0\n!finalize '\"${QUADRATO_SIGN}\" \"%1\"' = 0")
endif()
# In OUT, the command that signs FILE where a certificate is named; none where it is not.
function(sign_command out file)
    set(${out} PARENT_SCOPE)
    if(QUADRATO_SIGN_PKCS12)
        set(${out} COMMAND ${CMAKE_COMMAND} -E env ${sign_settings} ${QUADRATO_SIGN} ${file} PARENT_SCOPE)
    endif()
endfunction()

