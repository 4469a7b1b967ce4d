#pragma once

// The readers of a descriptor file's blocks. Each is called after the block's word, adds what it
// reads to the parser's descriptor, and returns after the closing brace.

namespace quarion {

class KdDescriptorParser_t;

void readAttributes(KdDescriptorParser_t& parser);
void readDefaults(KdDescriptorParser_t& parser);
void readZeroMeanings(KdDescriptorParser_t& parser);
void readSKeywordsIdentifier(KdDescriptorParser_t& parser);
void readDefinitions(KdDescriptorParser_t& parser);
void readFileFormat(KdDescriptorParser_t& parser);
void readGui(KdDescriptorParser_t& parser);
void readTests(KdDescriptorParser_t& parser);
void readParameters(KdDescriptorParser_t& parser);
void readDrawables(KdDescriptorParser_t& parser);

}  // namespace quarion
