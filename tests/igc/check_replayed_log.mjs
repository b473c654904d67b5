// The log a replay writes (flight.igc, the log as read) read by the field's reader
// igc-parser (lenient off) beside the original: the same date, pilot and glider, the same
// task points, and every fix at the same time, place and altitudes.
//   node check_replayed_log.mjs ORIGINAL.igc REPLAYED.igc
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const IGCParser = require('igc-parser');

const [original_path, replayed_path] = process.argv.slice(2);
const original = IGCParser.parse(fs.readFileSync(original_path, 'latin1'), { lenient: false });
const replayed = IGCParser.parse(fs.readFileSync(replayed_path, 'latin1'), { lenient: false });
const failures = [];
for (const field of ['date', 'pilot', 'gliderType', 'registration'])
  if (original[field] !== replayed[field]) failures.push(`${field}: ${original[field]} became ${replayed[field]}`);
const points = (log) => (log.task ? log.task.points.map((p) => `${p.name} ${p.latitude} ${p.longitude}`) : []);
if (points(original).join('|') !== points(replayed).join('|'))
  failures.push(`task: ${points(original).join(', ')} became ${points(replayed).join(', ')}`);
if (original.fixes.length !== replayed.fixes.length)
  failures.push(`fixes: ${original.fixes.length} became ${replayed.fixes.length}`);
const count = Math.min(original.fixes.length, replayed.fixes.length);
for (let i = 0; i < count && failures.length < 20; ++i) {
  const a = original.fixes[i], b = replayed.fixes[i];
  for (const field of ['timestamp', 'latitude', 'longitude', 'valid', 'pressureAltitude', 'gpsAltitude'])
    if (a[field] !== b[field]) failures.push(`fix ${i + 1} ${a.time}: ${field} ${a[field]} became ${b[field]}`);
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`${replayed_path}: igc-parser reads the same ${count} fixes, header and task as in ${original_path}`);
