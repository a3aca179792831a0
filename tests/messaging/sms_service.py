"""A real SOAP 1.1 SMS service for the tests: the four operations of BaroService_SMS.

Usage: sms_service.py LOGFILE
Prints the port it listens on (loopback), then serves until killed. Every call is
appended to LOGFILE as one JSON line. How SendMessages answers depends on CorpNum:
"negative" -> "-21", "fault" -> a SOAP fault, "slow" -> a receipt after three seconds,
anything else -> a receipt.
"""
import json
import sys
import time
from wsgiref.simple_server import make_server, WSGIRequestHandler

from spyne import Application, ComplexModel, Array, Boolean, Integer, Unicode, ServiceBase, rpc, Fault
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

TNS = "http://ws.baroservice.example/"
LOG = sys.argv[1]


def record(operation, **values):
    with open(LOG, "a", encoding="utf-8") as f:
        f.write(json.dumps({"op": operation, **values}, ensure_ascii=False) + "\n")


class XMSMessage(ComplexModel):
    __namespace__ = TNS
    _type_info = [("SenderNum", Unicode), ("ReceiverName", Unicode), ("ReceiverNum", Unicode),
                  ("Message", Unicode), ("RefKey", Unicode)]


class BaroService_SMS(ServiceBase):
    @rpc(Unicode, Unicode, Unicode, Integer, Boolean, Array(XMSMessage), Unicode,
         _returns=Unicode)
    def SendMessages(ctx, CERTKEY, CorpNum, SenderID, SendCount, CutToSMS, Messages, SendDT):
        messages = [{"SenderNum": m.SenderNum, "ReceiverName": m.ReceiverName, "ReceiverNum": m.ReceiverNum,
                     "Message": m.Message, "RefKey": m.RefKey or ""} for m in (Messages or [])]
        record("SendMessages", CERTKEY=CERTKEY, CorpNum=CorpNum, SenderID=SenderID, SendCount=SendCount,
               CutToSMS=CutToSMS, Messages=messages, SendDT=SendDT or "")
        if CorpNum == "fault":
            raise Fault(faultcode="Server", faultstring="인증키가 올바르지 않습니다.")
        if CorpNum == "negative":
            return "-21"
        if CorpNum == "slow":
            time.sleep(3)
        return "20261214-%d" % len(messages)

    @rpc(Unicode, Integer, _returns=Unicode)
    def GetErrString(ctx, CERTKEY, ErrCode):
        record("GetErrString", CERTKEY=CERTKEY, ErrCode=ErrCode)
        return "잔액이 부족합니다." if ErrCode == -21 else "알 수 없는 오류"

    @rpc(Unicode, Unicode, Unicode, Unicode, _returns=Unicode)
    def GetSMSHistoryURL(ctx, CERTKEY, CorpNum, ID, PWD):
        record("GetSMSHistoryURL", CERTKEY=CERTKEY, CorpNum=CorpNum, ID=ID, PWD=PWD)
        return "https://sms.example/history?corp=" + CorpNum

    @rpc(Unicode, Unicode, Unicode, Unicode, _returns=Unicode)
    def GetCashChargeURL(ctx, CERTKEY, CorpNum, ID, PWD):
        record("GetCashChargeURL", CERTKEY=CERTKEY, CorpNum=CorpNum, ID=ID, PWD=PWD)
        # a page address that is not http(s) must never be opened
        return "file:///etc/passwd" if CorpNum == "badurl" else "http://sms.example/charge"


app = Application([BaroService_SMS], tns=TNS, name="BaroService_SMSSoap",
                  in_protocol=Soap11(validator="lxml"), out_protocol=Soap11())
wsgi = WsgiApplication(app)


def routed(environ, start_response):
    if environ.get("PATH_INFO") != "/SMS.asmx":
        start_response("404 Not Found", [("Content-Type", "text/plain")])
        return [b"not here"]
    return wsgi(environ, start_response)


class Quiet(WSGIRequestHandler):
    def log_message(self, *args):
        pass


server = make_server("127.0.0.1", 0, routed, handler_class=Quiet)
print(server.server_port, flush=True)
server.serve_forever()
