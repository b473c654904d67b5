// Reads every log our writer's tests wrote with the field's reader, igc-parser (lenient
// off), and holds each fix to what it was given: time; place rounded to the nearest
// thousandth of a minute (within 0.93 m north and east, the format's resolution);
// altitudes, airspeeds, heading and vario to their rounding. Also the file itself: CRLF line ends,
// only the format's characters, lines of at most 76, no G record.
//   node check_written_logs.mjs FOLDER   (each NAME.igc beside its NAME.expected.json)
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const IGCParser = require('igc-parser');

const folder = process.argv[2];
const failures = [];
const fail = (log, what) => failures.push(`${log}: ${what}`);

const METRES_PER_DEG = 111195;
const distance_m = (lat1, lon1, lat2, lon2) => {
  let east = lon2 - lon1;
  if (east > 180) east -= 360;
  if (east < -180) east += 360;
  const north_m = (lat2 - lat1) * METRES_PER_DEG;
  const east_m = east * METRES_PER_DEG * Math.cos(((lat1 + lat2) / 2) * Math.PI / 180);
  return Math.hypot(north_m, east_m);
};
const angle_apart = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180);
// Rounded to a whole unit (or a tenth): at most half of it off, and a hair for binary fractions.
const within = (got, want, half) => Math.abs(got - want) <= half + 1e-9;

const logs = fs.readdirSync(folder).filter((name) => name.endsWith('.igc')).sort();
if (logs.length === 0) fail(folder, 'no logs');
let fixes_checked = 0;
let worst_m = 0;
for (const name of logs) {
  const bytes = fs.readFileSync(path.join(folder, name), 'latin1');
  const expected = JSON.parse(fs.readFileSync(path.join(folder, name.replace(/\.igc$/, '.expected.json')), 'utf8'));

  if (!bytes.endsWith('\r\n')) fail(name, 'does not end with CRLF');
  const lines = bytes.split('\r\n').slice(0, -1);
  lines.forEach((line, i) => {
    if (line.length > 76) fail(name, `line ${i + 1} has ${line.length} characters`);
    if (!/^[\x20-\x7E]*$/.test(line) || /[$*!\\^~]/.test(line)) fail(name, `line ${i + 1} holds a character the format keeps: ${line}`);
    if (line.includes('\n') || line.includes('\r')) fail(name, `line ${i + 1} holds a bare line end`);
    if (line.startsWith('G')) fail(name, `line ${i + 1} is a G record`);
  });

  let log;
  try {
    log = IGCParser.parse(bytes, { lenient: false, parseComments: true });
  } catch (error) {
    fail(name, `igc-parser refuses it: ${error.message}`);
    continue;
  }
  for (const key of ['pilot', 'copilot', 'gliderType', 'registration']) {
    const want = expected[key] === '' ? null : expected[key];
    const got = log[key] === '' ? null : log[key];
    if (got !== want) fail(name, `${key} ${JSON.stringify(got)}, written ${JSON.stringify(want)}`);
  }
  if (log.loggerManufacturer === undefined) fail(name, 'no manufacturer read from the A record');
  if (log.geoDatum !== 'WGS84' || log.geoDatumAlgorithm !== 'GEO' || log.geoPressureAlgorithm !== 'ISA')
    fail(name, `datum ${log.geoDatum}, altitudes ${log.geoDatumAlgorithm} and ${log.geoPressureAlgorithm}`);
  const points = log.task ? log.task.points.length : null;
  if (points !== expected.taskPoints) fail(name, `${points} task points, written ${expected.taskPoints}`);
  if (log.commentRecords.length < expected.comments) fail(name, `${log.commentRecords.length} comments, written ${expected.comments}`);
  if (log.security !== null) fail(name, 'a G record');
  if (log.fixes.length !== expected.fixes.length) {
    fail(name, `${log.fixes.length} fixes, written ${expected.fixes.length}`);
    continue;
  }
  log.fixes.forEach((fix, i) => {
    const want = expected.fixes[i];
    const at = `fix ${i + 1} (${fix.time})`;
    const wrong = [];
    if (fix.timestamp !== want.timestamp) wrong.push(`time ${new Date(fix.timestamp).toISOString()}, written ${new Date(want.timestamp).toISOString()}`);
    // Rounded, not cut: at most half a thousandth of a minute off on each axis.
    const half_thousandth_deg = 0.0005 / 60 + 1e-12;
    const east_deg = Math.abs(((fix.longitude - want.longitude) % 360 + 540) % 360 - 180);
    if (Math.abs(fix.latitude - want.latitude) > half_thousandth_deg || east_deg > half_thousandth_deg)
      wrong.push(`${distance_m(fix.latitude, fix.longitude, want.latitude, want.longitude).toFixed(2)} m from its place, more than the rounding`);
    worst_m = Math.max(worst_m, distance_m(fix.latitude, fix.longitude, want.latitude, want.longitude));
    // igc-parser reads an altitude "00000" as none.
    if (!within(fix.pressureAltitude ?? 0, want.pressureAltitude, 0.5)) wrong.push(`pressure altitude ${fix.pressureAltitude}, written ${want.pressureAltitude}`);
    if (!within(fix.gpsAltitude ?? 0, want.gpsAltitude ?? 0, 0.5)) wrong.push(`GNSS altitude ${fix.gpsAltitude}, written ${want.gpsAltitude}`);
    if (!fix.valid) wrong.push('not valid');
    const ext = fix.extensions;
    if (!within(Number(ext.TAS), want.TAS, 0.5)) wrong.push(`TAS ${ext.TAS}, written ${want.TAS}`);
    if (!within(Number(ext.IAS), want.IAS, 0.5)) wrong.push(`IAS ${ext.IAS}, written ${want.IAS}`);
    if (angle_apart(Number(ext.HDT), want.HDT) > 0.5 + 1e-9) wrong.push(`HDT ${ext.HDT}, written ${want.HDT}`);
    if (!within(Number(ext.VAT) / 10, want.VAT, 0.05)) wrong.push(`VAT ${ext.VAT}, written ${want.VAT}`);
    if (fix.fixAccuracy !== 2) wrong.push(`fix accuracy ${fix.fixAccuracy}`);
    if (wrong.length > 0) fail(name, `${at}: ${wrong.join('; ')}`);
    ++fixes_checked;
  });
  console.log(`${name}: ${log.fixes.length} fixes read by igc-parser, dated ${log.date}, first ${log.fixes[0]?.time}, last ${log.fixes.at(-1)?.time}`);
}
if (failures.length > 0) {
  console.error(failures.slice(0, 40).join('\n'));
  if (failures.length > 40) console.error(`and ${failures.length - 40} more`);
  process.exit(1);
}
console.log(`igc-parser read ${logs.length} logs, ${fixes_checked} fixes, each as written (places at most ${worst_m.toFixed(2)} m off)`);
