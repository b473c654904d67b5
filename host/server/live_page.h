// The live view's page and the sound module it loads (/sound.js), built into the program
// from live_page.html and live_sound.js.
#pragma once

const char* live_page_html();
const char* live_sound_js();
