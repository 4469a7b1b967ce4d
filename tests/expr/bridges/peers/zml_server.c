/* A function returns the bytes of its one matrix argument. A script gives the root that the server
 * was told, or an error, or a negative length, or nothing at all. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static FILE *in, *out;

static void Read(void* bytes, size_t size) {
  if (fread(bytes, 1, size, in) != size) exit(1);
}

static int ReadInt(void) {
  int value;
  Read(&value, sizeof value);
  return value;
}

static void WriteInt(int value) { fwrite(&value, sizeof value, 1, out); }

static void WriteText(int tag, const char* text) {
  WriteInt(tag);
  WriteInt((int)strlen(text));
  fputs(text, out);
}

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  in = fdopen(atoi(argv[1]), "rb");
  out = fdopen(atoi(argv[2]), "wb");
  double marker;
  Read(&marker, sizeof marker);
  for (int request; marker == 1 && (request = ReadInt()) != 5; fflush(out)) {
    char text[256] = "";
    ReadInt();
    Read(text, (size_t)ReadInt() % sizeof text);
    if (request == 1) {
      int head[5];
      double values[6];
      Read(head, sizeof head);
      Read(values, sizeof values);
      fwrite(head + 1, sizeof(int), 4, out);
      fwrite(values, sizeof values, 1, out);
    } else if (strcmp(text, "root") == 0) {
      WriteText(2, getenv("ZW_ROOTDIR"));
    } else if (strcmp(text, "garbage") == 0) {
      WriteInt(2);
      WriteInt(-7);
    } else if (strcmp(text, "die") == 0) {
      return 1;
    } else if (strcmp(text, "hang") == 0) {
      sleep(60);
    } else {
      WriteText(4, "undefined");
    }
  }
  return 0;
}
