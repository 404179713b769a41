# SPDX-License-Identifier: GPL-3.0-or-later
# Every date the build writes (the changelog, the AppStream release, the package's archive times)
# is this one, in seconds since 1970, so that every build of one version is the same. A
# distributor's SOURCE_DATE_EPOCH, where one is set, gives the archive times instead.
set(QUADRATO_RELEASE_EPOCH 1797336000)
set(distributors_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${QUADRATO_RELEASE_EPOCH})
string(TIMESTAMP QUADRATO_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP QUADRATO_RELEASE_DAY "%Y-%m-%d" UTC)
# Left unset where it was: an empty one makes compilers fail, the toolkit's checks among them.
if(distributors_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
else()
    set(ENV{SOURCE_DATE_EPOCH} "${distributors_epoch}")
endif()
