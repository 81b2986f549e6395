// Reads a JSON list of English sentences on stdin, the row's word marked with < >,
// and writes for each the part-of-speech tags compromise gives the first marked word.
import nlp from 'compromise';

const chunks = [];
process.stdin.on('data', (c) => chunks.push(c));
process.stdin.on('end', () => {
  const sentences = JSON.parse(Buffer.concat(chunks).toString('utf8'));
  const out = sentences.map((s) => {
    const start = s.indexOf('<');
    const end = s.indexOf('>', start);
    if (start < 0 || end < 0) return [];
    const plain = s.replace(/[<>]/g, '');
    const at = start;
    const marked = s.slice(start + 1, end);
    const first = marked.split(/\s+/)[0];
    for (const t of nlp(plain).terms().json({ offset: true })) {
      const term = t.terms[0];
      if (t.offset.start <= at && at < t.offset.start + t.offset.length + 1 &&
          term.text.toLowerCase().startsWith(first.toLowerCase().replace(/[^a-z'-].*$/, ''))) {
        return term.tags;
      }
    }
    return [];
  });
  process.stdout.write(JSON.stringify(out));
});
