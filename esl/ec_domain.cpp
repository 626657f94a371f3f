// SPDX-License-Identifier: Apache-2.0
/* Verification set-up: decodes the curve's domain parameters and the domain
 * extension into the curve context of a workspace. */
#include "esl/ec_domain.h"

int ecContextWords(int pw, int nw) {
  const int mw = pw > nw ? pw : nw;
  return 2 * pw + 2 * nw + 6 * (mw + 1);
}

int ecVerifyWords(int pw, int nw) {
  return 10 * pw + 5 * nw + 2;
}

EcContext* ecContextAt(unsigned char* data, int size, int* usable) {
  const int pad = (int)((0u - (uintptr_t)data) & 7u);
  *usable = size - pad;
  return reinterpret_cast<EcContext*>(data + pad);
}

int derHeader(const uint8_t* tag, int* length) {
  const uint8_t first = tag[1];
  if (first < 0x80) {
    *length = first;
    return 2;
  }
  if (first == 0x81) {
    *length = tag[2];
    return 3;
  }
  if (first == 0x82) {
    *length = (int)tag[2] << 8 | tag[3];
    return 4;
  }
  *length = 0;
  return 0;
}

int derSkip(const uint8_t* tag, int contentLength) {
  int stated = 0;
  const int header = derHeader(tag, &stated);
  return header ? header + contentLength : 0;
}

int derUnsigned(const uint8_t* tag, int* len, const uint8_t** first) {
  int length = 0;
  const int header = derHeader(tag, &length);
  if (header == 0) return 0;
  const uint8_t* p = tag + header;
  int left = length;
  while (left > 0 && *p == 0) {
    ++p;
    --left;
  }
  *len = left;
  *first = p;
  return header + length;
}

int derPointSize(const uint8_t* tag, int L) {
  int length = 0;
  const int header = derHeader(tag, &length);
  if (header == 0) return 0;
  switch (tag[header]) {
    case 0x02:
    case 0x03:
      return header + 1 + L;
    case 0x04:
    case 0x06:
    case 0x07:
      return header + 1 + 2 * L;
    default:
      return 0;
  }
}

/* Steps over the header of a constructed element with the given tag; 0 when
 * the tag or the header form does not fit. */
static int enter(const uint8_t* at, uint8_t tag) {
  if (at[0] != tag) return 0;
  int length = 0;
  return derHeader(at, &length);
}

static int startsWith(const uint8_t* at, const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (at[i] != bytes[i]) return 0;
  }
  return 1;
}

/* INTEGER 1: the version of ECParameters. */
static const uint8_t kVersion1[3] = {0x02, 0x01, 0x01};
/* OBJECT IDENTIFIER 1.2.840.10045.1.1, the prime-field type. */
static const uint8_t kPrimeFieldOid[9] = {0x06, 0x07, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x01, 0x01};

uint8_t parseEcParameters(const uint8_t* domain, EcDomainInfo* info) {
  const uint8_t* at = domain;
  int step = enter(at, 0x30);
  if (!step) return ESLI_DOMAIN_INVALID;
  at += step;
  if (!startsWith(at, kVersion1, 3)) return ESLI_DOMAIN_INVALID;
  at += 3;
  if (!(step = enter(at, 0x30))) return ESLI_DOMAIN_INVALID;
  at += step;
  if (!startsWith(at, kPrimeFieldOid, 9)) return ESLI_DOMAIN_INVALID;
  at += 9;
  if (at[0] != 0x02 || !(step = derUnsigned(at, &info->pLen, &info->p)) || info->pLen == 0)
    return ESLI_DOMAIN_INVALID;
  at += step;
  if (!(step = enter(at, 0x30))) return ESLI_DOMAIN_INVALID;
  at += step;
  /* a and b: OCTET STRINGs stepped over by the length of p. */
  if (at[0] != 0x04 || !(step = derSkip(at, info->pLen))) return ESLI_DOMAIN_INVALID;
  info->a = at + (step - info->pLen);
  at += step;
  if (at[0] != 0x04 || !(step = derSkip(at, info->pLen))) return ESLI_DOMAIN_INVALID;
  at += step;
  /* The base point; its content is not read. */
  if (at[0] != 0x04 || !(step = derPointSize(at, info->pLen))) return ESLI_DOMAIN_INVALID;
  at += step;
  if (at[0] != 0x02 || !(step = derUnsigned(at, &info->nLen, &info->n)) || info->nLen == 0)
    return ESLI_DOMAIN_INVALID;
  /* Nothing behind n is read: the cofactor may be anything or missing. */
  return ESLI_OK;
}

static uint32_t readWord(const uint8_t* b) {
  return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

/* The content of an OCTET STRING, or null when the tag or header fails. */
static const uint8_t* octets(const uint8_t* at, int contentLength, int* step) {
  if (at[0] != 0x04 || !(*step = derSkip(at, contentLength))) return nullptr;
  return at + (*step - contentLength);
}

/* What the walk over the extension blob finds: where each value stands. */
struct EcExtensionInfo {
  const uint8_t* fieldRR;
  uint32_t fieldInv;
  const uint8_t* aMont;
  const uint8_t* bMont;
  const uint8_t* gMont;
  const uint8_t* orderRR;
  uint32_t orderInv;
};

/* Walks the extension blob with the byte lengths of p and n; reads only the
 * blob, so that a malformed one is refused before the context is touched. */
static uint8_t walkExtension(const uint8_t* at, int pLen, int nLen, EcExtensionInfo* ext) {
  int step = 0;
  const uint8_t* content = nullptr;
  for (int i = 0; i < 2; ++i) {
    if (!(step = enter(at, 0x30))) return ESLI_EXTENSION_INVALID;
    at += step;
  }
  if (!(ext->fieldRR = octets(at, pLen, &step))) return ESLI_EXTENSION_INVALID;
  at += step;
  if (!(content = octets(at, 4, &step))) return ESLI_EXTENSION_INVALID;
  ext->fieldInv = readWord(content);
  at += step;
  if (!(step = enter(at, 0x30))) return ESLI_EXTENSION_INVALID;
  at += step;
  if (!(ext->aMont = octets(at, pLen, &step))) return ESLI_EXTENSION_INVALID;
  at += step;
  if (!(ext->bMont = octets(at, pLen, &step))) return ESLI_EXTENSION_INVALID;
  at += step;
  /* G must be uncompressed or hybrid: x and y both stand in the blob. */
  if (at[0] != 0x04 || !(step = derPointSize(at, pLen))) return ESLI_EXTENSION_INVALID;
  int length = 0;
  const int header = derHeader(at, &length);
  if (at[header] < 0x04) return ESLI_EXTENSION_INVALID;
  ext->gMont = at + header + 1;
  at += step;
  if (!(step = enter(at, 0x30))) return ESLI_EXTENSION_INVALID;
  at += step;
  if (!(ext->orderRR = octets(at, nLen, &step))) return ESLI_EXTENSION_INVALID;
  at += step;
  if (!(content = octets(at, 4, &step))) return ESLI_EXTENSION_INVALID;
  ext->orderInv = readWord(content);
  return ESLI_OK;
}

uint8_t ecDecodeDomain(const uint8_t* domain, const uint8_t* extension, EcContext* ctx, int size) {
  if (ctx == nullptr || domain == nullptr || extension == nullptr) return ESLI_BAD_CALL;
  EcDomainInfo info;
  const uint8_t code = parseEcParameters(domain, &info);
  if (code != ESLI_OK) return code;
  const int pw = (info.pLen + 3) / 4, nw = (info.nLen + 3) / 4;
  const int mw = pw > nw ? pw : nw;
  const long need = 4L * (ecContextWords(pw, nw) + ecVerifyWords(pw, nw));
  if ((long)size - ESL_EC_CONTEXT_BYTES < need) return ESLI_TOO_SMALL;
  /* The extension is checked in full before anything is written: a workspace
   * that stays ready for verification after a failed set-up keeps the whole
   * context of its last successful one. */
  EcExtensionInfo ext;
  if (walkExtension(extension, info.pLen, info.nLen, &ext) != ESLI_OK) return ESLI_EXTENSION_INVALID;

  uint32_t* words = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(ctx) + ESL_EC_CONTEXT_BYTES);
  ctx->field.m = words;
  ctx->field.rr = words + pw;
  ctx->order.m = words + 2 * pw;
  ctx->order.rr = words + 2 * pw + nw;
  for (int i = 0; i < 6; ++i) ctx->tmp[i] = words + 2 * pw + 2 * nw + i * (mw + 1);
  ctx->field.words = pw;
  ctx->field.bytes = info.pLen;
  ctx->order.words = nw;
  ctx->order.bytes = info.nLen;

  mpFromBytes(ctx->field.m, pw, info.p, info.pLen);
  /* a = p - 3 lets the doubling form 3x^2 + a*z^4 as 3(x - z^2)(x + z^2). */
  mpFromBytes(ctx->tmp[1], pw, info.a, info.pLen);
  mpZero(ctx->tmp[0], pw);
  ctx->tmp[0][0] = 3;
  mpSub(ctx->field.m, ctx->tmp[0], ctx->tmp[0], pw);
  ctx->aIsMinus3 = mpCompare(ctx->tmp[1], ctx->tmp[0], pw) == 0 ? 1 : 0;
  mpFromBytes(ctx->order.m, nw, info.n, info.nLen);

  mpFromBytes(ctx->field.rr, pw, ext.fieldRR, info.pLen);
  ctx->field.mInv = ext.fieldInv;
  ctx->aMont = ext.aMont;
  ctx->bMont = ext.bMont;
  ctx->gMont = ext.gMont;
  mpFromBytes(ctx->order.rr, nw, ext.orderRR, info.nLen);
  ctx->order.mInv = ext.orderInv;
  return ESLI_OK;
}

extern "C" EslResult esl_initVerifyECDSA(EslWorkSpace* ws, const uint8_t* domain, const uint8_t* extension) {
  if (ws == nullptr) return ESLR_INVALID_CALL;
  int usable = 0;
  EcContext* ctx = ecContextAt(ESL_WS_DATA(ws), ws->size, &usable);
  switch (ecDecodeDomain(domain, extension, ctx, usable)) {
    case ESLI_OK:
      ws->state = ESL_STATE_ECDSA_VERIFY;
      return ESLR_OK;
    case ESLI_TOO_SMALL:
      return ESLR_WORKSPACE_TOO_SMALL;
    case ESLI_DOMAIN_INVALID:
      return ESLR_DOMAIN_INVALID;
    case ESLI_EXTENSION_INVALID:
      return ESLR_EXTENSION_INVALID;
    default:
      return ESLR_INVALID_CALL;
  }
}
