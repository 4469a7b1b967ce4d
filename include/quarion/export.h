#ifndef QUARION_EXPORT_H_
#define QUARION_EXPORT_H_

/* Marks a symbol of the library's public interface. Everything else is hidden. */
#define QUARION_EXPORT __attribute__((visibility("default")))

#endif /* QUARION_EXPORT_H_ */
