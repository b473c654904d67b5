// The live page's synthesiser against the table of variometer tones the audio variometer
// passes too (vario_tone_cases.csv): the same climb, the same sound.
//   node tests/sound/vario_tone_cases_test.mjs
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { DEFAULT_SETTINGS, varioTone } from "../../host/server/live_sound.js";

const here = dirname(fileURLToPath(import.meta.url));
const lines = readFileSync(join(here, "vario_tone_cases.csv"), "utf8").split("\n");
const rows = lines.map((text, index) => ({ text: text.trim(), line: index + 1 }))
  .filter(({ text }) => text !== "" && !text.startsWith("#")).slice(1);  // the header row

const close = (a, b) => Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(b));
const problems = [];
for (const { text, line } of rows) {
  const [climb, sound, frequencyHz, periodMs, duty] = text.split(",");
  const tone = varioTone(Number(climb), DEFAULT_SETTINGS);
  const got = !tone.audible ? "silent" : tone.periodMs > 0 ? "beeps" : "steady";
  const wrong = got !== sound ||
    (tone.audible && (!close(tone.frequencyHz, Number(frequencyHz)) || !close(tone.periodMs, Number(periodMs)) ||
                      !close(tone.duty, Number(duty))));
  if (wrong) problems.push(`vario_tone_cases.csv:${line}: ${climb} m/s gives ${got} ${tone.frequencyHz} Hz ` +
                           `every ${tone.periodMs} ms, duty ${tone.duty}, not ${sound} ${frequencyHz} Hz every ${periodMs} ms, duty ${duty}`);
}
if (rows.length < 10) problems.push(`only ${rows.length} cases read`);
if (problems.length) {
  console.error(problems.join("\n"));
  process.exit(1);
}
console.log(`the page's synthesiser passes all ${rows.length} variometer tone cases`);
