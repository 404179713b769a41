# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# folder_name NAME: whether NAME is a plain name of a folder of the checkout, such as
# build-windows: no path, no dot to begin with, no character a shell reads otherwise.
folder_name() {
    [[ $1 =~ ^[A-Za-z0-9_-][A-Za-z0-9._-]*$ ]]
}
