// The program's logo, 50 x 50 pixels: a rotor blade with its hub and tip
// markers and the two helical tip vortices trailing below it. Shown in the
// message boxes and used as the window icon.
#pragma once

namespace trelvix {

// clang-format off
inline const char* const kLogoXpm[] = {
"50 50 7 1",
"  c #FFFFFF",
"b c #0000FF",
"c c #00C0C0",
"d c #8080FF",
"e c #80E0E0",
"k c #000080",
"r c #FF0000",
"                                                  ",
"                                                  ",
"                                                  ",
"                                                  ",
"                                                  ",
"                                                  ",
"                                                  ",
"                        rrr                       ",
"   rrr                 rrrrr                 rrr  ",
"  rrrrrkkkkkkkkkkkkkkkrrrrrrrkkkkkkkkkkkkkkkrrrrr ",
"  rrrrrkkkkkkkkkkkkkkkrrrrrrrkkkkkkkkkkkkkkkrrrrr ",
"  rrrrrkkkkkkkkkkkkkkkrrrrrrrkkkkkkkkkkkkkkkrrrrr ",
"   rrrdddddddd         rrrrr                 rrr  ",
"             ddddddddd  rrr                  c    ",
"                     dddddd                 cc    ",
"                          ddddd            cc     ",
"                              dddd        cc      ",
"                                 dddd   cc        ",
"                                    dddcc         ",
"                                   cccddd         ",
"                                cccc    dd        ",
"                            ccccc        dd       ",
"                        ccccc             dd      ",
"                  ccccccc                  d      ",
"        ccccccccccc                        d      ",
"       eeeeeeeeeeee                        b      ",
"                  eeeeee                   b      ",
"                       eeeeee             bb      ",
"                            eeee         bb       ",
"                               eeee     bb        ",
"                                  eee bb          ",
"                                    bbb           ",
"                                 bbbb ee          ",
"                              bbbb     ee         ",
"                           bbbb         ee        ",
"                      bbbbb              ee       ",
"                bbbbbbb                   e       ",
"        dddddddbb                         c       ",
"              dddddddd                   cc       ",
"                     ddddd               c        ",
"                         ddddd          cc        ",
"                             dddd      cc         ",
"                                ddd   cc          ",
"                                  dddcc           ",
"                                  ccdd            ",
"                               cccc  dd           ",
"                            cccc      dd          ",
"                           cc          d          ",
"                                                  ",
"                                                  "
};
// clang-format on

}  // namespace trelvix
