// A flown scenario's trace.csv as the field's readers' checks need it: the flight's own
// columns by name, the rows of the whole simulated seconds by their UTC moment (ms since
// 1970), and a distance on the earth good to a millimetre over the few metres compared.
import fs from 'node:fs';

// One CSV line's fields; quoted fields may hold commas and doubled quotes.
function fields_of(line) {
  const fields = [''];
  let quoted = false;
  for (let i = 0; i < line.length; ++i) {
    const c = line[i];
    if (c === '"') {
      if (quoted && line[i + 1] === '"') { fields[fields.length - 1] += '"'; ++i; } else quoted = !quoted;
    } else if (c === ',' && !quoted) fields.push('');
    else fields[fields.length - 1] += c;
  }
  return fields;
}

const WANTED = ['time_s', 'utc', 'latitude_deg', 'longitude_deg', 'altitude_m', 'pressure_altitude_m',
  'true_airspeed_ms', 'ground_speed_kmh'];

// Map from the UTC moment [ms since 1970] of each whole second to its row's numbers.
export function whole_seconds(trace_path) {
  const lines = fs.readFileSync(trace_path, 'utf8').split('\n').filter((line) => line.length > 0);
  const header = fields_of(lines[0]);
  const index = Object.fromEntries(WANTED.map((name) => [name, header.indexOf(name)]));
  for (const [name, at] of Object.entries(index)) if (at < 0) throw new Error(`${trace_path}: no column ${name}`);
  const rows = new Map();
  for (const line of lines.slice(1)) {
    const f = fields_of(line);
    if (!f[index.time_s].endsWith('.000')) continue;
    const row = {};
    for (const name of WANTED) row[name] = name === 'utc' ? f[index.utc] : Number(f[index[name]]);
    rows.set(Date.parse(row.utc), row);
  }
  return rows;
}

const A = 6378137, F = 1 / 298.257223563;
// Metres between two nearby places: the ellipsoid's radii of curvature at their middle.
export function distance_m(lat1, lon1, lat2, lon2) {
  const e2 = F * (2 - F);
  const phi = ((lat1 + lat2) / 2) * Math.PI / 180;
  const w = Math.sqrt(1 - e2 * Math.sin(phi) ** 2);
  const meridian = A * (1 - e2) / w ** 3, prime = A / w;
  let east = lon2 - lon1;
  if (east > 180) east -= 360;
  if (east < -180) east += 360;
  return Math.hypot((lat2 - lat1) * Math.PI / 180 * meridian, east * Math.PI / 180 * prime * Math.cos(phi));
}

// The flown scenarios' folders: each holds trace.csv beside what is checked.
export function flown_folders(out) {
  return fs.readdirSync(out, { withFileTypes: true }).filter((entry) => entry.isDirectory())
    .map((entry) => `${out}/${entry.name}`).sort();
}
