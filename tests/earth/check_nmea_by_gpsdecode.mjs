// The NMEA sentences flown scenarios wrote (flight.nmea beside trace.csv), read by gpsd's
// gpsdecode: every sentence passes its checksum check, and every fix it reports has the
// place (within 1 m), ground speed (0.1 km/h) and altitude (1 m) the trace has at that second.
//   node check_nmea_by_gpsdecode.mjs GPSDECODE OUT
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { whole_seconds, distance_m, flown_folders } from './flown_trace.mjs';

const [gpsdecode, out] = process.argv.slice(2);
const failures = [];
let fixes_checked = 0;
for (const folder of flown_folders(out)) {
  const stream = fs.readFileSync(`${folder}/flight.nmea`, 'latin1');
  const rows = whole_seconds(`${folder}/trace.csv`);
  // Verbose, gpsdecode echoes each sentence that passes its checksum check.
  const output = execFileSync(gpsdecode, ['-v', '-j'], { input: stream, encoding: 'latin1', maxBuffer: 1 << 28 });
  const echoed = output.split('\n').filter((line) => line.startsWith('$')).map((line) => `${line}\n`).join('');
  if (echoed !== stream) failures.push(`${folder}: gpsdecode does not pass every sentence`);
  const sentences = stream.split('\r\n').filter((s) => s.length > 0).length;
  let matched = 0;
  for (const line of output.split('\n')) {
    if (!line.startsWith('{')) continue;
    const report = JSON.parse(line);
    if (report.class !== 'TPV' || report.lat === undefined) continue;
    const row = rows.get(Date.parse(report.time));
    if (!row) {
      failures.push(`${folder}: a fix at ${report.time}, a second the trace does not have`);
      continue;
    }
    ++matched;
    const off_m = distance_m(report.lat, report.lon, row.latitude_deg, row.longitude_deg);
    const wrong = [];
    if (off_m > 1) wrong.push(`${off_m.toFixed(2)} m from the trace's place`);
    if (Math.abs(report.speed * 3.6 - row.ground_speed_kmh) > 0.1) wrong.push(`speed ${report.speed * 3.6} km/h, the trace ${row.ground_speed_kmh}`);
    if (Math.abs(report.altMSL - row.altitude_m) > 1) wrong.push(`altitude ${report.altMSL}, the trace ${row.altitude_m}`);
    if (wrong.length > 0) failures.push(`${folder} at ${report.time}: ${wrong.join('; ')}`);
  }
  // gpsd reports a fix once it has seen a whole cycle of sentences: all seconds but the first.
  if (matched < rows.size - 1) failures.push(`${folder}: ${matched} fixes reported of ${rows.size} seconds`);
  fixes_checked += matched;
  console.log(`${folder}: gpsdecode passed ${sentences} sentences, ${matched} fixes as the trace has them`);
}
if (failures.length > 0) {
  console.error(failures.slice(0, 40).join('\n'));
  process.exit(1);
}
console.log(`gpsdecode read ${fixes_checked} fixes, each at the trace's place, speed and altitude`);
