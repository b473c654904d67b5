// Reads a real log with igc-parser (lenient off) and compares it fix by fix with what
// our reader read from it (igc_field_check dump): time, place, validity, altitudes.
//   node compare_real_log.mjs LOG.igc OURS.json
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const IGCParser = require('igc-parser');

const [log_path, ours_path] = process.argv.slice(2);
const theirs = IGCParser.parse(fs.readFileSync(log_path, 'latin1'), { lenient: false });
const ours = JSON.parse(fs.readFileSync(ours_path, 'utf8'));
const failures = [];
if (theirs.date !== ours.date) failures.push(`date: igc-parser ${theirs.date}, ours ${ours.date}`);
if (theirs.pilot !== ours.pilot) failures.push(`pilot: igc-parser ${theirs.pilot}, ours ${ours.pilot}`);
if (theirs.gliderType !== ours.gliderType) failures.push(`glider: igc-parser ${theirs.gliderType}, ours ${ours.gliderType}`);
if (theirs.fixes.length !== ours.fixes.length)
  failures.push(`fixes: igc-parser ${theirs.fixes.length}, ours ${ours.fixes.length}`);
const count = Math.min(theirs.fixes.length, ours.fixes.length);
for (let i = 0; i < count; ++i) {
  const a = theirs.fixes[i];
  const b = ours.fixes[i];
  const wrong = [];
  if (a.timestamp !== b.timestamp) wrong.push(`time ${a.timestamp} against ${b.timestamp}`);
  if (Math.abs(a.latitude - b.latitude) > 1e-9 || Math.abs(a.longitude - b.longitude) > 1e-9)
    wrong.push(`place ${a.latitude},${a.longitude} against ${b.latitude},${b.longitude}`);
  if (a.valid !== b.valid) wrong.push(`valid ${a.valid} against ${b.valid}`);
  // igc-parser reads an altitude "00000" as none; ours keeps a pressure altitude of 0.
  if ((a.pressureAltitude ?? 0) !== b.pressureAltitude) wrong.push(`pressure altitude ${a.pressureAltitude} against ${b.pressureAltitude}`);
  if (a.gpsAltitude !== b.gpsAltitude) wrong.push(`GNSS altitude ${a.gpsAltitude} against ${b.gpsAltitude}`);
  if (wrong.length > 0) failures.push(`fix ${i + 1} (${a.time}): ${wrong.join('; ')}`);
}
if (failures.length > 0) {
  console.error(failures.slice(0, 40).join('\n'));
  process.exit(1);
}
console.log(`${log_path}: igc-parser and our reader agree on all ${count} fixes ` +
            `(${theirs.fixes[0].time} to ${theirs.fixes.at(-1).time}, dated ${theirs.date})`);
