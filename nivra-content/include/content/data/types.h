#pragma once

// The content tree and its values: everything a parser produces and a renderer reads.

#include "content/data/types/block.h"
#include "content/data/types/bullet_style.h"
#include "content/data/types/color_name.h"
#include "content/data/types/document.h"
#include "content/data/types/document_actual.h"
#include "content/data/types/document_link.h"
#include "content/data/types/document_records.h"
#include "content/data/types/element_attributes.h"
#include "content/data/types/element_ids.h"
#include "content/data/types/metadata.h"
#include "content/data/types/node.h"
#include "content/data/types/parsed_content.h"
#include "content/data/types/property_element.h"
#include "content/data/types/section.h"
#include "content/data/types/source.h"
#include "content/data/types/value.h"
