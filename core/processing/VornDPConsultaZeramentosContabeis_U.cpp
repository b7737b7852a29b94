// Closing entries query: the distinct base date, branch, user and execution day of the
// entries of origin "ZZ" of a company.
#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"

#include "core/processing/VornZeramentoLctoCtbBase_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {

// Runs the closings query and shows its lines in a dataset that is closed to editing. The
// constructor declares the parameters and the result fields, ValidarDado copies the parameters
// into members, and Executar binds those members to the SQL and refills the dataset. Executar
// reads no parameter itself, so it works with the values of the last ValidarDado. The names below
// serve both the declaration and the reading of the parameters and have to stay the same in both
// places.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");

} // namespace

TVornDPConsultaZeramentosContabeis::TVornDPConsultaZeramentosContabeis()
{
    CaptionProcesso = QStringLiteral("Zeramento Contábil");
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Zeramento Contábil");
    Menu.controlaDireito = false;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Texto).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido(),
        TnDefParam(kEstab, QStringLiteral("Filial"), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data).Requerido(),
    });
    SetMsgExibir(true);
    TnClientDataSet& ds = *nClientDataSet;
    ds.AddField(QStringLiteral("DATALCTOCTB"), ftDate)->DisplayLabel = QStringLiteral("Data do Zeramento");
    ds.AddField(QStringLiteral("NOMEESTAB"), ftString, 100)->DisplayLabel = QStringLiteral("Filial");
    ds.AddField(QStringLiteral("NOMEUSUARIO"), ftString, 20)->DisplayLabel = QStringLiteral("Usuário");
    ds.AddField(QStringLiteral("DATAHORALCTOCTB"), ftTimeStamp)->DisplayLabel = QStringLiteral("Data Execução");
    ds.CreateDataSet();
    // Only code fills these fields: Executar sets them row by row, while the user can just read
    // them.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = true;
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
}

TVornDPConsultaZeramentosContabeis::~TVornDPConsultaZeramentosContabeis() = default;

void TVornDPConsultaZeramentosContabeis::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    bool ok = false;
    // Text that is no whole number, such as "12a", ends as company 0, and the query then filters
    // by company 0.
    FCodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toInt(&ok);
    if (!ok)
        FCodigoEmpresa = 0;
    FCodigoEstab = npqPowerParam.Param(kEstab).GetAsString().trimmed();
    FDataInicial = npqPowerParam.Param(kDataInicial).GetAsDate();
    FDataFinal = npqPowerParam.Param(kDataFinal).GetAsDate();
}

// Errors are shown as a message and not passed on, so the closing steps after the catch run on
// success and on failure alike.
void TVornDPConsultaZeramentosContabeis::Executar()
{
    TnDMPowerParam::Executar();
    FProgresso = CriarProgresso();
    try {
        FProgresso->SetProgressoVisivel(2);
        FProgresso->SetProgressoTotal(0);
        FProgresso->SetTextoTotal(QStringLiteral("Carregando Lançamentos de Zeramento! Aguarde..."));
        FProgresso->ProcessMessages();
        TnClientDataSet& ds = *nClientDataSet;
        // Emptied before the query, so a query that fails leaves no lines of an earlier run on
        // screen.
        ds.EmptyDataSet();
        QVariantMap params{{QStringLiteral("PCODIGOEMPRESA"), FCodigoEmpresa},
                           {QStringLiteral("PDATAINICIAL"), FDataInicial},
                           {QStringLiteral("PDATAFINAL"), FDataFinal}};
        // This text is put between two conditions of the where clause, so it has to be empty or
        // bring its own leading "and". It gets params before the query runs, because the binds it
        // needs must be in the map by then. Both joins are inner: an entry without its ESTAB or
        // USUARIO row is not listed.
        const QString estab = Nutilinclusao::FilterInterval(FCodigoEstab, QStringLiteral("E.CODIGOESTAB"), params);
        // the execution moment cut to its day: one line for every run of a user on that day
        const auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select distinct L.DATALCTOCTB, E.CODIGOESTAB ||' - '|| E.NOMEESTAB NOMEESTAB, "
                           "U.CODIGOUSUARIO ||' - '|| U.NOMEUSUARIO NOMEUSUARIO, "
                           "{DATEOF(L.DATAHORALCTOCTB)} DATAHORALCTOCTB from LCTOCTB L "
                           " join ESTAB E    on E.CODIGOEMPRESA = L.CODIGOEMPRESA   and E.CODIGOESTAB = L.CODIGOESTAB "
                           " join USUARIO U    on U.CODIGOUSUARIO = L.CODIGOUSUARIO "
                           "where CODIGOORIGLCTOCTB = 'ZZ'   and L.CODIGOEMPRESA = :PCODIGOEMPRESA ")
                + estab
                + QStringLiteral("  and L.DATALCTOCTB BETWEEN :PDATAINICIAL and :PDATAFINAL "
                                 "order by 1, 2, 3, 4"),
            params);
        // Looked up once here rather than by name for each row.
        TField* data = ds.FieldByName(QStringLiteral("DATALCTOCTB"));
        TField* estabNome = ds.FieldByName(QStringLiteral("NOMEESTAB"));
        TField* usuario = ds.FieldByName(QStringLiteral("NOMEUSUARIO"));
        TField* execucao = ds.FieldByName(QStringLiteral("DATAHORALCTOCTB"));
        while (cur->Next()) {
            ds.Append();
            // Values are read by position, and "order by 1, 2, 3, 4" counts the same positions, so
            // a change to the select list must be carried into both.
            data->SetAsDate(Nutilproduto::ParaData(cur->Value(0)));
            estabNome->SetAsString(cur->Value(1).toString().left(100));
            // Cut to the field size of 20, which the code shares: "123 - " takes 6 characters and
            // leaves 14 for the name.
            usuario->SetAsString(cur->Value(2).toString().left(20));
            // The query yields a day only, while the field is a timestamp, so the time is set to
            // midnight.
            execucao->SetAsDateTime(QDateTime(Nutilproduto::ParaData(cur->Value(3)), QTime(0, 0)));
            ds.Post();
        }
        // The loop leaves the last appended row current; the display should begin at the top.
        ds.First();
        Msg(ntmSucesso, QStringLiteral("Lançamentos carregados com sucesso!"));
    } catch (const std::exception& e) {
        Msg(ntmErro, QStringLiteral("Problema ao carregar os Lançamentos! Mensagem Original: ") + VornZeramento::MensagemDe(e));
    }
    // The member is only cleared, with no delete here.
    FProgresso->SetProgressoVisivel(0);
    FProgresso = nullptr;
    npqPowerParam.ExecutarAction(QStringLiteral("ActFocusFirstPage"));
}
