// EngineLookup.h: asking a graph for one of its interfaces by type. A lookup that succeeds with
// S_FALSE still hands out an interface; both forms hold it, so it is always released.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

namespace ZANTITV::DEVICE {

// Any graph-like object with GetGraphInterface(REFIID, void**) returning an HRESULT.
template <typename I, typename G>
CComPtr<I> Lookup(G& graph) {
  CComPtr<I> p;
  if (FAILED(graph.GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p)))) p.Release();
  return p;
}

// Only an exact S_OK counts; any other answer releases what was handed out.
template <typename I, typename G>
CComPtr<I> LookupExact(G& graph) {
  CComPtr<I> p;
  if (graph.GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p)) != S_OK) p.Release();
  return p;
}

}  // namespace ZANTITV::DEVICE
