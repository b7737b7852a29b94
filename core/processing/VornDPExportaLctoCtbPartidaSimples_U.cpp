// Entry export, fixed-width single-entry layout (record "00").
#include "core/processing/VornDPExportaLctoCtbPartidaSimples_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDir>
#include <QFileInfo>

using namespace Ugeraarquivo;

namespace {
// Columns of the side cursor, in select order.
enum { cEmpresa, cChave, cData, cValor, cTipo, cClassif, cHist, cCompl, cDescrHist };
} // namespace

TVornDPExportaLctoCtbPartidaSimples::TVornDPExportaLctoCtbPartidaSimples() = default;
TVornDPExportaLctoCtbPartidaSimples::~TVornDPExportaLctoCtbPartidaSimples() = default;

// Messages go to the tree of ControleMensagem when one is set, otherwise to this object's own.
void TVornDPExportaLctoCtbPartidaSimples::Mensagem(int tipo, const QString& texto)
{
    if (ControleMensagem)
        ControleMensagem->MsgTree(tipo, texto);
    else
        MsgTree(tipo, texto);
}

// The order of creation is the order of the columns. The optional fields shift what follows: the
// key moves everything from the date on by kTamanhoChave, and the history code moves the text and
// the value by 6.
void TVornDPExportaLctoCtbPartidaSimples::DefinirRegistro()
{
    CriarGravador();
    TRecord& r = Registros().CreateRecord(QStringLiteral("00"));
    r.CreateFieldToString(QStringLiteral("Ini"), 0, QLatin1Char(' '), taEsquerda, true, true);
    r.CreateFieldToString(QStringLiteral("CodigoEmpresa"), 5, QLatin1Char(' '), taDireita, false);
    r.CreateFieldToString(QStringLiteral("Brancos_1"), 2);
    if (IncluirChaveLcto)
        r.CreateFieldToString(QStringLiteral("ChaveLcto"), kTamanhoChave, QLatin1Char(' '), taEsquerda, false);
    r.CreateFieldToDate(QStringLiteral("DataLcto"), QStringLiteral("YYYYMMDD"), 8);
    r.CreateFieldToString(QStringLiteral("Brancos_2"), 2);
    r.CreateFieldToString(QStringLiteral("Classificacao"), kTamanhoClassificacao, QLatin1Char(' '), taEsquerda, false);
    r.CreateFieldToString(QStringLiteral("TipoLcto"), 1);
    r.CreateFieldToString(QStringLiteral("Brancos_3"), 1);
    if (ManterCodHistCtb)
        r.CreateFieldToString(QStringLiteral("CodHistorico"), 6, QLatin1Char(' '), taEsquerda, false);
    // One wider than the 120 characters Preencher puts in, so at least one column is left to
    // padding.
    r.CreateFieldToString(QStringLiteral("HistCompl"), 121);
    r.CreateFieldToNumeric(QStringLiteral("ValorLcto"), 15, 2, true);
    r.CreateFieldToString(QStringLiteral("Fim"), 0, QLatin1Char(' '), taEsquerda, true, true);
    // The callbacks look at curLctoCtb when they run, not now, so the layout can be defined before
    // the query is opened; the cursor must exist by the time Escrever asks for rows.
    r.OnProximo = [this](TRecord&) { return curLctoCtb->Next(); };
    r.OnPreencher = [this](TRecord& rec) { return Preencher(rec); };
}

// Turns the current cursor row into one record. A row is either filled or raises; none is skipped
// here.
bool TVornDPExportaLctoCtbPartidaSimples::Preencher(TRecord& r)
{
    const TnSQLCursor& c = *curLctoCtb;
    const qint64 chave = c.Value(cChave).toLongLong();
    // a wider key or classification would be cut: the record would name another entry or account
    if (IncluirChaveLcto && QString::number(chave).size() > kTamanhoChave)
        throw Exception(QStringLiteral("O lançamento %1 tem a chave maior que %2 dígitos e não cabe no layout fixo!")
                            .arg(chave)
                            .arg(kTamanhoChave));
    const QString classif = c.Value(cClassif).toString().trimmed();
    if (classif.size() > kTamanhoClassificacao)
        throw Exception(QStringLiteral("O lançamento %1 tem a classificação %2 com mais de %3 caracteres, que não cabe "
                                       "no layout fixo!")
                            .arg(chave)
                            .arg(classif)
                            .arg(kTamanhoClassificacao));
    // A destination code, when given, replaces the company of every row.
    const QString empresa = CodEmpresaDest.isEmpty() ? c.Value(cEmpresa).toString() : CodEmpresaDest;
    r.FieldByName(QStringLiteral("CodigoEmpresa")).SetAsString(empresa);
    // Must test the same flag as DefinirRegistro, since the field exists only if the flag was on
    // there.
    if (IncluirChaveLcto)
        r.FieldByName(QStringLiteral("ChaveLcto")).SetAsString(QString::number(chave));
    r.FieldByName(QStringLiteral("DataLcto")).SetAsDate(Nutilproduto::ParaData(c.Value(cData)));
    r.FieldByName(QStringLiteral("Classificacao")).SetAsString(classif);
    r.FieldByName(QStringLiteral("TipoLcto")).SetAsString(c.Value(cTipo).toString());
    if (ManterCodHistCtb && !c.Value(cHist).isNull())
        r.FieldByName(QStringLiteral("CodHistorico")).SetAsString(c.Value(cHist).toString());
    // Unlike the key and the classification, a long history is cut without raising: 150 characters
    // become the first 120.
    const QString hist = Nutil::ExcluiAcentos(Nutil::MontarHist(c.Value(cDescrHist).toString(), c.Value(cCompl).toString()));
    r.FieldByName(QStringLiteral("HistCompl")).SetAsString(hist.left(120));
    r.FieldByName(QStringLiteral("ValorLcto")).SetAsDecimal(Decimal::FromVariant(c.Value(cValor)));
    return true;
}

// Defines the layout, opens the cursor over both sides of the entries and has the writer pull it
// row by row through the callbacks. An error is reported and not rethrown, so the caller must not
// take a normal return as proof that the file was written.
void TVornDPExportaLctoCtbPartidaSimples::Executar()
{
    TnDMPowerParam::Executar();
    const QFileInfo info(ArquivoDestino);
    SetDiretorioDestino(info.path());
    FNomeArquivo = info.fileName();
    // Fields are told apart by position alone, so nothing may stand between them.
    SetDelimitador(QString());
    try {
        DefinirRegistro();
        // the two sides of each entry, joined to the chart (a side without account is not written)
        const auto lado = [this](const char* letra, const char* conta) {
            // The column order must match the enum at the top, which Preencher uses as indexes.
            // The left join keeps entries without a history. The three values are replaced in one
            // pass, so a percent sign in the condition is not taken for a placeholder.
            return QStringLiteral("select L.CODIGOEMPRESA, L.CHAVELCTOCTB, L.DATALCTOCTB, L.VALORLCTOCTB, '%1' as TIPOLCTO, "
                                  "P.CLASSIFCONTA, L.CODIGOHISTCTB, L.COMPLHIST, H.DESCRHISTCTB from LCTOCTB L "
                                  "join PLANOESPEC P on P.CODIGOEMPRESA = L.CODIGOEMPRESA and P.CONTACTB = L.%2 "
                                  "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB where %3")
                .arg(QLatin1String(letra), QLatin1String(conta), FiltroLctoCtb.condicao);
        };
        // An entry with both accounts in the chart yields two records of the same value, one with
        // only a debit account yields one. Sorting by column 2 and then 5 descending puts D before
        // C within each key.
        curLctoCtb = ConexaoHost().ExecuteQuery(lado("D", "CONTACTBDEB") + QStringLiteral(" union all ")
                                                    + lado("C", "CONTACTBCRED") + QStringLiteral(" order by 2, 5 desc"),
                                                FiltroLctoCtb.params);
        if (Progresso())
            Progresso()->SetCircular(true);
        // Opening the query first means a failing select raises before the writer is started. The
        // success message waits for Finalizar.
        Iniciar();
        Escrever();
        Finalizar();
        Mensagem(ntmSucesso, QStringLiteral("Arquivo gerado com sucesso: ") + ArquivoDestino);
    } catch (const EAbort&) {
        // An abort goes up to the caller with no error message; the cursor is released on this
        // path as on the others.
        curLctoCtb.reset();
        throw;
    } catch (const Exception& e) {
        Mensagem(ntmErro, QStringLiteral("Ocorreu um problema ao tentar gerar o arquivo! Menssagem original: ") + e.Message());
    }
    curLctoCtb.reset();
}
