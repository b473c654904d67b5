// The IGC logs flown scenarios wrote (flight.igc beside trace.csv), read by the field's
// reader igc-parser (lenient off): every fix at a second the trace has, at its place
// rounded to the format's thousandth of a minute on each axis (0.93 m north, less east:
// within 1 m on either axis, up to 1.3 m apart on a diagonal), its pressure and GNSS altitudes (1 m) and its true airspeed (1 km/h); a
// fix for every whole second; CRLF, the format's characters, no G record; the declared
// task's points (the task scenario's .cup task by name). Among the logs
// one crosses midnight UTC, one lies in the southern and western hemispheres and one
// has a negative pressure altitude, as the scenarios are meant to.
//   node check_flown_logs.mjs OUT
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { whole_seconds, distance_m, flown_folders } from '../earth/flown_trace.mjs';

const require = createRequire(import.meta.url);
const IGCParser = require('igc-parser');

const out = process.argv[2];
const failures = [];
const fail = (where, what) => failures.push(`${where}: ${what}`);
const seen = { midnight: false, south_west: false, below_sea_level: false };
let fixes_checked = 0;
for (const folder of flown_folders(out)) {
  const where = `${folder}/flight.igc`;
  const bytes = fs.readFileSync(where, 'latin1');
  const rows = whole_seconds(`${folder}/trace.csv`);
  if (!bytes.endsWith('\r\n')) fail(where, 'does not end with CRLF');
  bytes.split('\r\n').slice(0, -1).forEach((line, i) => {
    if (!/^[\x20-\x7D]*$/.test(line) || /[$*!\\^~]/.test(line)) fail(where, `line ${i + 1} holds a character the format keeps: ${line}`);
    if (line.startsWith('G')) fail(where, `line ${i + 1} is a G record`);
  });
  let log;
  try {
    log = IGCParser.parse(bytes, { lenient: false, parseComments: true });
  } catch (error) {
    fail(where, `igc-parser refuses it: ${error.message}`);
    continue;
  }
  if (!log.pilot || !log.registration || !log.gliderType) fail(where, 'no pilot, glider id or glider type');
  // The task scenario declares its .cup task point by point; the others fly to a goal.
  const task_names = folder.endsWith('task') ? ['Release', 'Terlet', 'Deelen', 'Hoenderloo', 'Otterlo', 'Otterlo'] : null;
  if (!log.task) fail(where, 'no task');
  else if (task_names && log.task.points.map((point) => point.name).join('|') !== task_names.join('|'))
    fail(where, `the task's points are ${log.task.points.map((point) => point.name).join(', ')}, not ${task_names.join(', ')}`);
  else if (!task_names && log.task.points.length !== 4) fail(where, 'no task of takeoff, start, finish and landing');
  const comments = log.commentRecords.map((record) => record.message).join('\n');
  for (const word of ['scenario', 'panel', 'glider', 'MacCready'])
    if (!comments.includes(word)) fail(where, `no L record names the ${word}`);
  if (log.fixes.length !== rows.size) fail(where, `${log.fixes.length} fixes, the trace has ${rows.size} whole seconds`);
  let worst_m = 0;
  for (const fix of log.fixes) {
    const row = rows.get(fix.timestamp);
    if (!row) {
      fail(where, `a fix at ${new Date(fix.timestamp).toISOString()}, a second the trace does not have`);
      continue;
    }
    const off_m = distance_m(fix.latitude, fix.longitude, row.latitude_deg, row.longitude_deg);
    worst_m = Math.max(worst_m, off_m);
    const wrong = [];
    // Rounded, not cut: half a thousandth of a minute on each axis, and the trace's own 1e-7 degrees.
    const half_deg = 0.0005 / 60 + 1e-7;
    const east_deg = Math.abs(((fix.longitude - row.longitude_deg) % 360 + 540) % 360 - 180);
    if (Math.abs(fix.latitude - row.latitude_deg) > half_deg || east_deg > half_deg)
      wrong.push(`${off_m.toFixed(2)} m from the trace's place, more than the rounding`);
    if (Math.abs(fix.pressureAltitude - row.pressure_altitude_m) > 1) wrong.push(`pressure altitude ${fix.pressureAltitude}, the trace ${row.pressure_altitude_m}`);
    if (Math.abs(fix.gpsAltitude - row.altitude_m) > 1) wrong.push(`GNSS altitude ${fix.gpsAltitude}, the trace ${row.altitude_m}`);
    if (Math.abs(Number(fix.extensions.TAS) - row.true_airspeed_ms * 3.6) > 1) wrong.push(`TAS ${fix.extensions.TAS}, the trace ${row.true_airspeed_ms * 3.6}`);
    if (!fix.valid) wrong.push('not valid');
    if (wrong.length > 0) fail(where, `${row.utc}: ${wrong.join('; ')}`);
    if (fix.latitude < 0 && fix.longitude < 0) seen.south_west = true;
    if (fix.pressureAltitude < 0) seen.below_sea_level = true;
    ++fixes_checked;
  }
  const first = log.fixes[0], last = log.fixes.at(-1);
  if (first && last && new Date(first.timestamp).getUTCDate() !== new Date(last.timestamp).getUTCDate()) seen.midnight = true;
  console.log(`${where}: ${log.fixes.length} fixes read by igc-parser, ${first?.time} on ${log.date} to ${last?.time}, ` +
              `at most ${worst_m.toFixed(3)} m from the trace`);
}
for (const [what, found] of Object.entries(seen)) if (!found) fail(out, `no log shows ${what.replace('_', ' ')}`);
if (failures.length > 0) {
  console.error(failures.slice(0, 40).join('\n'));
  process.exit(1);
}
console.log(`igc-parser read ${fixes_checked} fixes, each as the trace has it`);
