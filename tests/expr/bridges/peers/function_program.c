/* Answers with all the numbers that it got. A text argument that begins with '!' is sent back as
 * the raw reply instead, with '|' for a line end. */

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  FILE* in = fdopen(atoi(argv[1]), "r");
  FILE* out = fdopen(atoi(argv[2]), "w");
  int numeric, texts, code, count, total = 0;
  double values[64];
  char text[256] = "";
  if (fscanf(in, "%d %d", &numeric, &texts) != 2) return 1;
  for (int i = 0; i < numeric + texts; ++i) {
    if (fscanf(in, "%d", &code) != 1 || fgetc(in) != '\n') return 1;
    if (code == 3 && fgets(text, sizeof text, in)) continue;
    if (fscanf(in, "%d", &count) != 1) return 1;
    while (count-- > 0 && total < 64 && fscanf(in, "%lf", &values[total]) == 1) ++total;
  }
  if (text[0] == '!') {
    for (const char* c = text + 1; *c; ++c) fputc(*c == '|' ? '\n' : *c, out);
    return 0;
  }
  fprintf(out, "0\n%d\n", total);
  for (int i = 0; i < total; ++i) fprintf(out, "%.17g\n", values[i]);
  return 0;
}
