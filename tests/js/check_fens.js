// Reads FEN records, one a line, from standard input and checks each with chess.js, a
// FEN reader written by others: it must accept the record, write every field back as
// it stands (the en passant square too, which it leaves out by default when no pawn
// can take there), and find the side not to move out of check. Prints one line for
// each record that fails, and "checked N" at the end.
const { Chess, validateFen } = require('chess.js');

const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter((line) => line !== '');
for (const fen of lines) {
  const valid = validateFen(fen);
  if (!valid.ok) {
    console.log(`FAIL ${fen}: ${valid.error}`);
    continue;
  }
  const written = new Chess(fen).fen({ forceEnpassantSquare: true });
  if (written !== fen) {
    console.log(`FAIL ${fen}: chess.js writes ${written}`);
    continue;
  }
  const fields = fen.split(' ');
  fields[1] = fields[1] === 'w' ? 'b' : 'w';
  fields[3] = '-';
  if (new Chess(fields.join(' '), { skipValidation: true }).isCheck()) {
    console.log(`FAIL ${fen}: the side not to move is in check`);
  }
}
console.log(`checked ${lines.length}`);
