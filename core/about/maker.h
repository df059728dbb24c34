#pragma once
// Who made the program. The build can set these (see the README); the defaults stay on
// reserved example domains until the project has a site of its own.

#ifndef SPANLET_MAKER_NAME
#define SPANLET_MAKER_NAME "Spanlet developers"
#endif
#ifndef SPANLET_MAKER_WEB
#define SPANLET_MAKER_WEB "https://spanlet.example.org/"
#endif
#ifndef SPANLET_MAKER_EMAIL
#define SPANLET_MAKER_EMAIL "hello@spanlet.example.org"
#endif
