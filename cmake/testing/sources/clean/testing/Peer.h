// Peer.h: so may what lies in a testing folder.
int PeerForTesting();
