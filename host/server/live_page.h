// The live view's page and the modules it loads, its sound (/sound.js) and its moving map
// (/map.js), built into the program from live_page.html, live_sound.js and live_map.js.
#pragma once

const char* live_page_html();
const char* live_sound_js();
const char* live_map_js();
